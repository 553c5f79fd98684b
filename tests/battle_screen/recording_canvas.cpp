/*
 * Records draw calls as Drawn entries instead of drawing, each tagged with the pass and tile from
 * the latest BeginTile; before any BeginTile the tag is -1. BeginTile also logs each visit on its
 * own, so GetTileOrder lists a pass's tiles in visit order and GetTile lists one tile's draws as
 * "pass:what".
 */
#include "recording_canvas.h"

#include "game_view/unit_view.h"

RecordingCanvas::RecordingCanvas(std::function<std::string(const Image*)> nameOf)
    : mNameOf(nameOf), mPass(-1), mTileX(-1), mTileY(-1)
{
}

void RecordingCanvas::BeginTile(int pass, int tileX, int tileY)
{
    mPass = pass;
    mTileX = tileX;
    mTileY = tileY;
    // The visit goes into mVisited, not mDrawn, so GetTile never shows it.
    mVisited.push_back(Drawn{pass, tileX, tileY, std::string(), 0, 0, false, false, 1.0f});
}

void RecordingCanvas::DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float, float,
                                 float)
{
    // Only the first colour factor, r, is kept, as brightness; g, b and a are dropped.
    mDrawn.push_back(Drawn{mPass, mTileX, mTileY, mNameOf(&image), x, y, flipX, flipY, r});
}

void RecordingCanvas::DrawUnit(const UnitView& unitView)
{
    mDrawn.push_back(
        Drawn{mPass, mTileX, mTileY, "unit " + std::to_string(unitView.GetUnitId()), 0, 0, false, false, 1.0f});
}

void RecordingCanvas::DrawWidget(const Widget&)
{
    mDrawn.push_back(Drawn{mPass, mTileX, mTileY, "text", 0, 0, false, false, 1.0f});
}

std::vector<std::pair<int, int>> RecordingCanvas::GetTileOrder(int pass) const
{
    std::vector<std::pair<int, int>> order;
    for (const Drawn& visit : mVisited)
        if (visit.pass == pass)
            order.emplace_back(visit.tileX, visit.tileY);
    return order;
}

std::vector<std::string> RecordingCanvas::GetTile(int tileX, int tileY) const
{
    std::vector<std::string> drawn;
    // Draws from every pass are listed, in the order they were recorded, each prefixed with its
    // pass number.
    for (const Drawn& item : mDrawn)
        if (item.tileX == tileX && item.tileY == tileY)
            drawn.push_back(std::to_string(item.pass) + ":" + item.what);
    return drawn;
}
