/*
 * Writes a test WAV by hand: a RIFF header for 16-bit stereo PCM at 44100 Hz, then the one sample
 * value repeated for both channels of every frame, and the whole byte string goes to disk in a
 * single write.
 */
#include "test_sounds.h"

#include "support/test_paths.h"

#include <cstdint>

namespace
{
    void PutLittle(std::string& bytes, uint32_t value, int size)
    {
        for (int i = 0; i < size; ++i)
            bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void WriteConstantWav(const std::string& path, float seconds, short value)
{
    // The length is truncated to whole frames: 0.5 s gives 22050 frames, so 88200 data bytes at 4
    // bytes a frame.
    const uint32_t frames = static_cast<uint32_t>(seconds * 44100.0f);
    const uint32_t dataSize = frames * 4;
    std::string bytes = "RIFF";
    PutLittle(bytes, 36 + dataSize, 4);
    bytes += "WAVEfmt ";
    PutLittle(bytes, 16, 4);
    PutLittle(bytes, 1, 2);         // PCM
    PutLittle(bytes, 2, 2);         // stereo
    PutLittle(bytes, 44100, 4);     // frames a second
    PutLittle(bytes, 44100 * 4, 4); // bytes a second
    PutLittle(bytes, 4, 2);         // bytes a frame
    PutLittle(bytes, 16, 2);        // bits a sample
    bytes += "data";
    PutLittle(bytes, dataSize, 4);
    for (uint32_t i = 0; i < frames * 2; ++i)
        PutLittle(bytes, static_cast<uint16_t>(value), 2);
    TestPaths::WriteWholeFile(path, bytes);
}
