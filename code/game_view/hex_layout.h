#pragma once

// The pixel geometry of the battle map: pointy-topped hexes in rows, odd rows
// shifted right by half a tile. Every map has the same tile size; only the
// tile counts differ. Coordinates here are world pixels (map pixels); the
// battle screen subtracts the camera's scroll offsets to draw.
class HexLayout
{
public:
    static const int TILE_SIZE_X = 78; // width of a hex, and the column pitch
    static const int TILE_SIZE_Y = 85; // height, tip to tip
    static const int SIDE = 45;        // height of the vertical sides
    static const int CORNER = 20;      // height of the slanted top and bottom edges
    static const int HALF_WIDTH = 39;  // the shift of odd rows
    static const int ROW_PITCH = CORNER + SIDE - 1;

    static int GetMapSizeX(int tileCountX);
    static int GetMapSizeY(int tileCountY);

    static void GetTileCenter(int tileX, int tileY, int& x, int& y);

    // The tile under a world point; any tile, on the map or not. Points left
    // of or above the map lie on negative tiles, never on column or row 0.
    static void PickWorld(int worldX, int worldY, int& tileX, int& tileY);

    static bool IsOnMap(int tileX, int tileY, int tileCountX, int tileCountY);
};
