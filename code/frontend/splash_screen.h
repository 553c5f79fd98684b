#pragma once

#include "gui/group_widget.h"

// The program's first screen. For now it leads straight on to the main
// menu at its first update; the picture, music and fades come with the
// front end itself.
class SplashScreen : public GroupWidget
{
public:
    SplashScreen();

    void Update(float dt) override;

private:
    bool mLeaving;
};
