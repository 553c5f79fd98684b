#pragma once

#include "game_view/screen_picture_cache.h"
#include "game_view/mini_map_widget.h"

#include <vector>

// The small overview of the whole battle map: the map drawn scaled down by
// the battle map's own drawing code from the mini picture set, flashing unit
// markers, and a white frame around the part of the map on screen.
class MiniMapView2 : public MiniMapWidget
{
public:
    MiniMapView2(GameView* gameView, int sizeX, int sizeY);

    void Render() const override;

private:
    // The black ground and the map, kept under the key.
    void RenderMap(const std::vector<long>& key) const;

    mutable ScreenPictureCache mCache;
};
