#pragma once

#include <vector>

#include "gui/transitions/transition.h"

struct SDL_Surface;
class Image;

// The old screen breaks into ever larger blocks of one colour while it
// fades out: the block side doubles at every update, from 2 to 256 pixels,
// and the wipe is complete after eight updates.
class Mosaic : public Transition
{
public:
    // Takes a screenshot of the last frame shown.
    Mosaic();
    ~Mosaic() override;

    // Without a screenshot there is nothing to show: complete at once.
    bool IsComplete() const override;
    void Update(float dt) override;
    void Render() const override;

private:
    Mosaic(const Mosaic&) = delete;
    Mosaic& operator=(const Mosaic&) = delete;

    void RebuildPicture();

    SDL_Surface* mSurface;
    unsigned char* mPixels;
    std::vector<unsigned char> mBlockPixels;
    Image* mPicture;
    int mBlockSize;
    float mTimer;
};
