#include "frontend/card_widget.h"

#include "game/card.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const int NAME_X = 15;
    const int NAME_Y = 10;
    const int DESCRIPTION_MARGIN = 10;
}

CardWidget::CardWidget(int x, int y)
    : GroupWidget(0, 0), mNameText(nullptr), mDescription(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    FontManager* fonts = renderSys->GetFontManager();

    AddChild(new ImageWidget(0, 0, renderSys->GetImageManager()->GetImage("data/gui/card.png"), 1.0f, 1.0f, 1.0f,
                             1.0f),
             ADD_AT_END);
    mNameText = new TextWidget(NAME_X, NAME_Y, "Card Name", fonts->GetFont("typewriter", NAME_POINT_SIZE),
                               Colour(1.0f, 1.0f, 1.0f, 1.0f));
    AddChild(mNameText, ADD_AT_END);
    // The card takes the paper's size (with the name, should it not fit).
    SnapToChildren();

    mDescription = new WrappedTextWidget(DESCRIPTION_MARGIN, mNameText->GetY() + mNameText->GetSizeY() + 10,
                                         GetSizeX() - 2 * DESCRIPTION_MARGIN, "Card Description",
                                         fonts->GetFont("typewriter", DESCRIPTION_POINT_SIZE),
                                         Colour(0.7f, 0.7f, 0.7f, 1.0f));
    AddChild(mDescription, ADD_AT_END);

    SetX(x);
    SetY(y);
    Hide();
}

void CardWidget::Show(const Card* card)
{
    mNameText->SetText(card->GetName());
    mDescription->SetText(card->GetDescription());
    // The name stands 10 pixels below the card's top, so this puts the
    // middle of the text 10 pixels below the card's middle, whatever its
    // length.
    mDescription->SetY(mNameText->GetY() + (GetSizeY() - mDescription->GetSizeY()) / 2);
    SetVisible(true);
}

void CardWidget::Hide()
{
    SetVisible(false);
}
