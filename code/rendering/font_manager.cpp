/*
 * Caches fonts under name and point size, opening each through Font::Create on its first request.
 */
#include "rendering/font_manager.h"

#include "rendering/font.h"

bool FontManager::Key::operator<(const Key& other) const
{
    // ("b", 10) sorts before ("a", 12).
    if (size != other.size)
        return size < other.size;
    return name < other.name;
}

FontManager::FontManager()
{
}

FontManager::~FontManager()
{
}

Font* FontManager::GetFont(const std::string& name, int pointSize)
{
    return mFonts.Get(Key{name, pointSize}, [&] { return Font::Create(name, pointSize); });
}
