#include "game_view/map_painter.h"

MapPainter::~MapPainter()
{
}
