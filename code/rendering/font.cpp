#include "rendering/font.h"

#include "rendering/image.h"
#include "rendering/texture_limits.h"

#include <SDL_ttf.h>

namespace
{
    // An empty text is drawn as a blank.
    std::string ShownText(const std::string& text)
    {
        return text.empty() ? std::string(" ") : text;
    }

    // The size of SDL_ttf's surface of the text; false when SDL 1.2 cannot
    // make one so wide (its row pitch is 16 bits), and SDL_ttf would write
    // past the rows it got.
    bool MeasureSurface(TTF_Font* font, const std::string& text, int& sizeX, int& sizeY)
    {
        int width = 0;
        int height = 0;
        if (TTF_SizeText(font, ShownText(text).c_str(), &width, &height) < 0 ||
            width >= TextureLimits::SURFACE_WIDTH_LIMIT)
            return false;
        sizeX = width;
        sizeY = height;
        return true;
    }
}

Font* Font::Create(const std::string& name, int pointSize)
{
    bool ok = false;
    Font* font = new Font(name, pointSize, ok);
    if (!ok)
    {
        delete font;
        return nullptr;
    }
    return font;
}

Font::Font(const std::string& name, int pointSize, bool& ok) : mPointSize(pointSize), mFont(nullptr)
{
    const std::string path = "data/fonts/" + name + ".ttf";
    mFont = TTF_OpenFont(path.c_str(), pointSize);
    ok = mFont != nullptr;
}

Font::~Font()
{
    if (mFont)
        TTF_CloseFont(mFont);
    mFont = nullptr;
}

int Font::GetTextWidth(const std::string& text) const
{
    int width = 0;
    int height = 0;
    if (TTF_SizeText(mFont, text.c_str(), &width, &height) < 0)
        return 0;
    return width;
}

int Font::GetHeight() const
{
    return TTF_FontHeight(mFont);
}

Image* Font::Render(const std::string& text) const
{
    int sizeX = 0;
    int sizeY = 0;
    if (!MeasureSurface(mFont, text, sizeX, sizeY))
        return nullptr;
    const std::string shown = ShownText(text);
    SDL_Color white = {255, 255, 255, 255};
    SDL_Surface* surface = TTF_RenderText_Blended(mFont, shown.c_str(), white);
    if (!surface)
        return nullptr;
    Image* image = Image::Create(surface);
    SDL_FreeSurface(surface);
    return image;
}
