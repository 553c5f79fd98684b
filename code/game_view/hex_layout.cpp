#include "game_view/hex_layout.h"

namespace
{
    // Division rounding toward minus infinity, with a remainder in [0, divisor).
    void FloorDivide(int value, int divisor, int& quotient, int& remainder)
    {
        quotient = value / divisor;
        remainder = value - quotient * divisor;
        if (remainder < 0)
        {
            --quotient;
            remainder += divisor;
        }
    }
}

int HexLayout::GetMapSizeX(int tileCountX)
{
    return tileCountX * TILE_SIZE_X + HALF_WIDTH;
}

int HexLayout::GetMapSizeY(int tileCountY)
{
    return tileCountY * ROW_PITCH + CORNER + 1;
}

void HexLayout::GetTileCenter(int tileX, int tileY, int& x, int& y)
{
    x = TILE_SIZE_X * tileX + HALF_WIDTH + 1;
    if (tileY % 2 != 0)
        x += HALF_WIDTH;
    y = ROW_PITCH * tileY + TILE_SIZE_Y / 2;
}

void HexLayout::PickWorld(int worldX, int worldY, int& tileX, int& tileY)
{
    int column = 0;
    int row = 0;
    int rx = 0;
    int ry = 0;
    FloorDivide(worldX, TILE_SIZE_X, column, rx);
    FloorDivide(worldY, ROW_PITCH, row, ry);

    // The box of one row and column holds most of one hex and the corners of
    // the hexes of the row above, split along the slanted edges.
    const int slope = (rx * CORNER) / HALF_WIDTH;
    const bool oddRow = (row % 2) != 0;
    tileX = column;
    tileY = row;
    if (!oddRow)
    {
        if (ry < CORNER - slope)
        {
            tileX = column - 1;
            tileY = row - 1;
        }
        else if (ry < slope - CORNER)
        {
            tileY = row - 1;
        }
    }
    else if (rx >= HALF_WIDTH)
    {
        if (ry < 2 * CORNER - slope)
            tileY = row - 1;
    }
    else if (ry < slope)
    {
        tileY = row - 1;
    }
    else
    {
        tileX = column - 1;
    }
}

bool HexLayout::IsOnMap(int tileX, int tileY, int tileCountX, int tileCountY)
{
    return tileX >= 0 && tileX < tileCountX && tileY >= 0 && tileY < tileCountY;
}
