/*
 * Reads a built animation file as name-and-duration pairs, keeping each name except the
 * probability marker; reading stops at the first malformed pair.
 */
#include "animation_frames.h"

#include "support/test_paths.h"

#include <fstream>

std::vector<std::string> ReadAnimationFrames(const std::string& relative)
{
    std::ifstream file(TestPaths::Built(relative));
    std::vector<std::string> frames;
    std::string token;
    int duration = 0;
    while (file >> token >> duration)
    {
        if (token != "probability:")
            frames.push_back(token);
    }
    return frames;
}
