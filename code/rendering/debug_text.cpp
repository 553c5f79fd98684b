/*
 * Keeps Print's lines until Clear and draws them in Render, each through a new image that
 * unique_ptr frees once it is drawn.
 */
#include "rendering/debug_text.h"

#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/render_sys.h"

#include <memory>

DebugText* DebugText::msSingleton = nullptr;

void DebugText::CreateSingleton()
{
    if (!msSingleton)
        msSingleton = new DebugText();
}

void DebugText::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

DebugText::DebugText()
{
}

void DebugText::Clear()
{
    mItems.clear();
}

void DebugText::Print(int x, int y, const std::string& text)
{
    mItems.push_back(Item{text, x, y});
}

void DebugText::Render() const
{
    if (mItems.empty())
        return;
    // Looked up on every Render; a font that cannot be opened leaves the lines undrawn.
    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 18);
    if (!font)
        return;
    for (const Item& item : mItems)
    {
        // The image is null for a text too wide to render, and that line is skipped.
        std::unique_ptr<Image> image(font->Render(item.text));
        if (image)
            image->Render(item.x, item.y, 1.0f, 1.0f, 1.0f, 1.0f, false);
    }
}
