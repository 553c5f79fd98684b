#include "game_view/map_canvas.h"

MapCanvas::~MapCanvas()
{
}
