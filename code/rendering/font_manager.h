#pragma once

#include "rendering/load_once_cache.h"

#include <string>

class Font;

// Opens each face at each point size once and keeps it until shutdown. A
// face that could not be opened is remembered as null and not tried again.
class FontManager
{
public:
    // Ordered by point size first, then by name.
    struct Key
    {
        std::string name;
        int size;

        bool operator<(const Key& other) const;
    };

    FontManager();
    ~FontManager();

    // The face "data/fonts/" + name + ".ttf" at the point size; null when it
    // cannot be opened.
    Font* GetFont(const std::string& name, int pointSize);

private:
    FontManager(const FontManager&) = delete;
    FontManager& operator=(const FontManager&) = delete;

    LoadOnceCache<Key, Font> mFonts;
};
