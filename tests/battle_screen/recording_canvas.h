#pragma once

#include "game_view/map_canvas.h"

#include <functional>
#include <string>
#include <vector>

class Image;

// Records what the map's render passes draw, tile by tile, instead of
// drawing it.
class RecordingCanvas : public MapCanvas
{
public:
    struct Drawn
    {
        int pass;
        int tileX;
        int tileY;
        // A picture's "data/..." path, "unit <id>" or "text".
        std::string what;
        int x;
        int y;
        bool flipX;
        bool flipY;
        float brightness;
    };

    explicit RecordingCanvas(std::function<std::string(const Image*)> nameOf);

    void BeginTile(int pass, int tileX, int tileY) override;
    void DrawImage(const Image& image, int x, int y, bool flipX, bool flipY, float r, float g, float b,
                   float a) override;
    void DrawUnit(const UnitView& unitView) override;
    void DrawWidget(const Widget& widget) override;

    const std::vector<Drawn>& GetDrawn() const { return mDrawn; }
    // The order in which the tiles of a pass were visited.
    std::vector<std::pair<int, int>> GetTileOrder(int pass) const;
    // What was drawn on one tile, in order, as "pass:what".
    std::vector<std::string> GetTile(int tileX, int tileY) const;

private:
    std::function<std::string(const Image*)> mNameOf;
    int mPass;
    int mTileX;
    int mTileY;
    std::vector<Drawn> mDrawn;
    std::vector<Drawn> mVisited;
};
