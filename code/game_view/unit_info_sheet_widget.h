#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"

#include <string>

class ImageWidget;
class TextWidget;
class WrappedTextWidget;

// A framed card that describes one unit type as one team fields it: its
// name, a large picture in the team's colours, the price and how the type
// is used. The buying screen and the unit information state each make one
// and show it for the unit in question.
class UnitInfoSheetWidget : public GroupWidget
{
public:
    // Hidden until shown.
    UnitInfoSheetWidget();

    // A sheet already showing the type stays as it is, whatever the team, so
    // that moving the pointer within one row of the buying list does not
    // redo the card.
    void Show(UnitType type, Team team);
    void Hide();

    // The text of a type's card.
    static const char* GetDescription(UnitType type);
    // "data/gui/unit_info_sheet/units/<team>/<type>.png".
    static std::string GetPicturePath(UnitType type, Team team);

    const TextWidget* GetTitleText() const { return mTitleText; }
    const ImageWidget* GetPictureImage() const { return mPictureImage; }
    const TextWidget* GetCostText() const { return mCostText; }
    const WrappedTextWidget* GetDescriptionText() const { return mDescriptionText; }
    const ImageWidget* GetBackImage() const { return mBackImage; }

private:
    ImageWidget* mBackImage;
    UnitType mUnitType;
    TextWidget* mTitleText;
    ImageWidget* mPictureImage;
    TextWidget* mCostText;
    WrappedTextWidget* mDescriptionText;
};
