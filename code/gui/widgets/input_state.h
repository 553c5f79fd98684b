#pragma once

// What the widgets read of this frame's Keyboard and Mouse snapshots. Either
// side counts for a modifier; without a snapshot everything is up.
bool IsShiftDown();
bool IsCtrlDown();
bool IsAltDown();
bool IsLeftMouseButtonDown();
