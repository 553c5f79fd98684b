#pragma once

// The beat of the mini maps' unit markers: dimmed 0.2 s out of every 1.2 s,
// so they stand out from the terrain beneath.
class MarkerFlash
{
public:
    static constexpr float DIM_SECONDS = 0.2f;
    static constexpr float BRIGHT_SECONDS = 1.0f;

    MarkerFlash() : mTimer(0.0f), mDim(false) {}

    void Update(float dt);
    bool IsDim() const { return mDim; }

private:
    float mTimer;
    bool mDim;
};
