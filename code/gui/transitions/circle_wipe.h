#pragma once

#include "gui/transitions/transition.h"

class Image;

// Shows the scene through a circular hole in black that grows (opening) or
// shrinks (closing, over a screenshot of the old screen) around a centre.
// Once complete it keeps drawing its final state.
class CircleWipe : public Transition
{
public:
    enum Type
    {
        OPENING = 0,
        CLOSING = 1
    };

    // Opening grows from the radius to the farthest screen corner; closing
    // shrinks from there to 0. Both at 1200 pixels per second.
    CircleWipe(int x, int y, Type type, float radius);
    // Opening when the start radius is not above the end radius, else
    // closing. 1200 pixels per second until SetSpeed.
    CircleWipe(int x, int y, float startRadius, float endRadius);
    ~CircleWipe() override;

    // Pixels per second.
    void SetSpeed(float speed);
    // The circle's radius now, in pixels.
    float GetRadius() const { return mRadius; }

    // A wipe without its circle picture cannot be drawn and is complete at
    // once.
    bool IsComplete() const override;
    // A closing wipe always shrinks to 0, whatever its end radius.
    void Update(float dt) override;
    void Render() const override;

private:
    CircleWipe(const CircleWipe&) = delete;
    CircleWipe& operator=(const CircleWipe&) = delete;

    void LoadPictures();

    int mX;
    int mY;
    Type mType;
    float mRadius;
    float mEndRadius;
    float mSpeed;
    bool mComplete;
    Image* mScreenshot;
    const Image* mCircle;
};
