#pragma once

// While it lives, what is drawn at (x, y) lands at (moveX + scale * x,
// moveY + scale * y) on the screen: the whole battle map drawn into the
// mini map. Transforms nest, the inner one applied first.
class ScreenTransform
{
public:
    ScreenTransform(float moveX, float moveY, float scale);
    ~ScreenTransform();

private:
    ScreenTransform(const ScreenTransform&) = delete;
    ScreenTransform& operator=(const ScreenTransform&) = delete;
};
