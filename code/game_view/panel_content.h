#pragma once

#include <string>

class Font;
class Image;

// The battle panels' fonts and pictures, from the caches that keep them
// until shutdown. A missing picture is null: the widget showing it stays
// 0 x 0 and draws nothing.
namespace PanelContent
{
    // The face "typewriter" at that point size.
    const Font* GetFont(int pointSize);
    const Image* GetImage(const std::string& path);
}
