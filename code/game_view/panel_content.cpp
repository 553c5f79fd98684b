/*
 * Both lookups go through the render system's singleton managers; fonts always use the typewriter
 * face, and only the size varies.
 */
#include "game_view/panel_content.h"

#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

const Font* PanelContent::GetFont(int pointSize)
{
    return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", pointSize);
}

const Image* PanelContent::GetImage(const std::string& path)
{
    return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
}
