#pragma once

#include <string>

class Image;
typedef struct _TTF_Font TTF_Font;

// A TrueType face, "data/fonts/" + name + ".ttf", opened at one point size.
// Texts are rendered white, so that the draw tint gives them their colour
// and opacity. Bytes above 127 are taken as Latin-1 characters.
class Font
{
public:
    // Null when the face cannot be opened.
    static Font* Create(const std::string& name, int pointSize);

    Font(const std::string& name, int pointSize, bool& ok);
    ~Font();

    // The width in pixels of the text in one line.
    int GetTextWidth(const std::string& text) const;
    // The line height in pixels.
    int GetHeight() const;
    int GetPointSize() const { return mPointSize; }

    // A new image of the text, owned by the caller; an empty text gives one
    // blank, as high as a line. Null when the text fits no image (a text far
    // wider than the screen), which callers treat as nothing to draw. When
    // the driver refuses its texture the image is refused: it keeps the
    // text's size and draws nothing.
    Image* Render(const std::string& text) const;

private:
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    int mPointSize;
    TTF_Font* mFont;
};
