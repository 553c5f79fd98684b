#pragma once

#include <string>
#include <vector>

// A frame animation read from an ".anim" text file: picture names, each
// followed by how long it shows in 1/60 s, and optionally the keyword
// "probability:" with a weight (the last one counts), for instance
//
//     probability: 30
//     grass_1.png 6
//     grass_2.png 12
//
// Picture names are relative to the file's folder and kept as written; the
// users join the folder when they draw a frame.
class Animation
{
public:
    struct Frame
    {
        std::string imageName;
        float duration; // seconds
    };

    // Null when the file cannot be read, or when a word, or the end of the
    // file, stands where a number must.
    static Animation* Load(const std::string& path);

    Animation(const std::string& path, bool& ok);

    // The folder of the file, without a trailing separator ("." for none).
    const std::string& GetFolderName() const { return mFolderName; }
    const std::string& GetFileName() const { return mFileName; }
    unsigned long GetFrameCount() const { return mFrames.size(); }
    // Null for an index at or past the frame count.
    const Frame* GetFrame(unsigned long index) const;
    // The weight among terrain variations; 0 when the file sets none.
    int GetProbability() const { return mProbability; }

private:
    std::string mFolderName;
    std::string mFileName;
    std::vector<Frame> mFrames;
    int mProbability;
};
