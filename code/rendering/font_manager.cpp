#include "rendering/font_manager.h"

#include "rendering/font.h"

bool FontManager::Key::operator<(const Key& other) const
{
    if (size != other.size)
        return size < other.size;
    return name < other.name;
}

FontManager::FontManager()
{
}

FontManager::~FontManager()
{
    for (auto& entry : mFonts)
        delete entry.second;
    mFonts.clear();
}

Font* FontManager::GetFont(const std::string& name, int pointSize)
{
    const Key key = {name, pointSize};
    auto found = mFonts.find(key);
    if (found != mFonts.end())
        return found->second;
    Font* font = Font::Create(name, pointSize);
    mFonts[key] = font;
    return font;
}
