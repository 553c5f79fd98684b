#pragma once

class Camera;
class MiniMapLayout;

// What the mini maps draw besides the map: their black ground and the white
// frame around the part of the battle map on screen.
class MiniMapFrame
{
public:
    static void FillBlack(int x, int y, int sizeX, int sizeY);
    // The frame for the camera, in a mini map whose widget is at (x, y).
    static void DrawCameraFrame(const MiniMapLayout& layout, const Camera& camera, int x, int y);
};
