#pragma once

// Whether the frame shows something that moves continuously: a camera
// glide or scroll, a walking or dying unit, a transition. The frame loop
// then draws every frame instead of only at the animations' rate. Whatever
// moves reports it in its update; the loop takes the report once a frame.
namespace SmoothMotion
{
    void Report();
    // Whether motion was reported since the last call.
    bool Take();
}
