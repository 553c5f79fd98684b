#pragma once

// A full-screen effect drawn over everything while one view gives way to
// another. Not a widget: the screen that wants one owns it, updates it every
// frame, draws it after itself and deletes it once it is complete.
class Transition
{
public:
    virtual ~Transition() = default;
    virtual bool IsComplete() const = 0;
    // dt in seconds.
    virtual void Update(float dt) = 0;
    virtual void Render() const = 0;
};
