#pragma once

#include "game_view/mini_map_widget.h"

// The older mini map: the battle map as squares of flat colour, one per
// tile, buildings tinted by their owner, fogged tiles darkened, and a mark
// for each unit in sight. The same clicks and frame as MiniMapView2.
class MiniMapView : public MiniMapWidget
{
public:
    MiniMapView(GameView* gameView, int sizeX, int sizeY);

    void Render() const override;

private:
    void RenderTile(int tileX, int tileY) const;
};
