/*
 * Builds the tooltip box from a text widget and a frame fitted around it. SetText updates the
 * line, then refits the frame around it.
 */
#include "gui/widgets/tooltip_widget.h"

#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"

TooltipWidget::TooltipWidget()
    : GroupWidget(0, 0)
{
    const Font* font = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 16);
    // The text starts empty, so the box is invisible until SetText gives it a line.
    mText = new TextWidget(0, 0, "", font, Colour(1.0f, 1.0f, 1.0f, 1.0f));
    AddChild(mText, ADD_AT_END);
    mFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/tooltip");
    AddChild(mFrame, ADD_AT_FRONT);
    SetVisible(false);
}

void TooltipWidget::SetText(const std::string& text)
{
    mText->SetText(text);
    // The text must be set first: the frame is sized from the text widget's new extent.
    mFrame->Frame(mText, 4, 1);
    SnapToChildren();
}
