/*
 * Fills a card of fixed layout for one unit type: the back picture, the name, the team's picture,
 * the price and a description taken from a table by type. The constructor places every child at
 * fixed pixel positions with placeholder text, fits the group to the back picture and wraps it in
 * a metal frame. Show changes the contents only when the sheet is hidden or the type differs.
 */
#include "game_view/unit_info_sheet_widget.h"

#include "game/unit.h"
#include "game_view/format_money_string.h"
#include "game_view/panel_content.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "utils/assert.h"

namespace
{
    // GetDescription reads this table by type, so the entries must follow the order of the
    // UnitType values.
    const char* const DESCRIPTIONS[UNIT_TYPE_COUNT] = {
        "Infantry can capture Cities, Factories, Airports, Seaports, and Capital Cities.\n\nThey are able to cross "
        "rivers and mountains, and get defense bonuses from terrain.",
        "Tanks are armoured units. They can deal a lot of damage, and are excellent for breaking through the enemy "
        "front line, or for defending at a choke point.\n\nTanks' main disadvantage is that they cannot traverse "
        "rivers or mountains.",
        "Artillery are ranged units that can devastate infantry and other foot soldiers. They cannot attack "
        "directly, so they need to be protected by other units.",
        "Snipers are ranged units which are highly mobile.\n\nThey are able to cross rivers and mountains, and get "
        "defense bonuses from terrain.",
        "Trucks can transport up to 2 foot soldiers or artillery units. They move quickly on roads. Trucks cannot "
        "attack and are quite vulnerable, but they are useful for quick deployment or for retreating.",
        "Flamethrowers can deal a lot of damage. However, they are quite vulnerable to attack because of the "
        "explosive fuel tank they carry. Flamethrowers are best used by striking first.",
        "Zeppelins are air units which can bomb ground units, and transport up to 2 foot soldiers. They can carry 2 "
        "bombs when not transporting, though each transported unit uses 1 bomb slot.",
        "Fighters' primary purpose is to escort bombers and protect them from enemy fighters. They are also great "
        "for defending against bombers. They can also suppress foot soldiers.\n\nFighters are also useful for "
        "scouting in fog-of-war maps due to their maneuverability and high vision range.",
        "Anti-Air vehicles can shoot air units out of the sky. Anti-Air units are not armoured, which makes them "
        "vulnerable to attack.",
        "Battleships are ranged naval units. They have excellent range and firepower. Battleships are slow-moving, "
        "and are vulnerable to Torpedo Boats.",
        "Cruisers are naval units primarily used for taking out Torpedo Boats. They are vulnerable to Battleships.",
        "Torpedo Boats are naval units whose primary purpose is to sink Battleships. They are vulnerable to "
        "Cruisers.",
        "Transport Ships are naval transport units. They can carry up to 2 ground units. They cannot attack and are "
        "quite vulnerable, but they are invaluable for launching ground attacks overseas.",
        "Bombers are air units which can devastate most ground units. They cannot attack air units, and are "
        "vulnerable to Fighters.",
        ""};
}

UnitInfoSheetWidget::UnitInfoSheetWidget()
    : GroupWidget(0, 0), mBackImage(nullptr), mUnitType(UNIT_TYPE_INFANTRY), mTitleText(nullptr),
      mPictureImage(nullptr), mCostText(nullptr), mDescriptionText(nullptr)
{
    const Colour white(1.0f, 1.0f, 1.0f, 1.0f);
    mBackImage = new ImageWidget(0, 0, PanelContent::GetImage("data/gui/unit_info_sheet/back.png"), 1, 1, 1, 1);
    // The title and cost start with placeholder text and the picture with no image, so the size
    // taken by the first SnapToChildren rests on those placeholders and on the back picture.
    mTitleText = new TextWidget(10, 10, "UnitType", PanelContent::GetFont(24), white);
    mPictureImage = new ImageWidget(15, 65, nullptr, 1, 1, 1, 1);
    mCostText = new TextWidget(345, 65, "Cost: $9,999", PanelContent::GetFont(20), white);
    // The description starts 20 px in and wraps 20 px short of the back picture's right edge.
    mDescriptionText = new WrappedTextWidget(20, 335, mBackImage->GetSizeX() - 40, "", PanelContent::GetFont(18),
                                             Colour(0.7f, 0.7f, 0.7f, 1.0f));
    AddChild(mBackImage);
    AddChild(mTitleText);
    AddChild(mPictureImage);
    AddChild(mCostText);
    AddChild(mDescriptionText);
    // The group is fitted to the card before the frame is made, so that Frame wraps the card
    // alone.
    SnapToChildren();

    // The frame is made with an empty box and then fitted around this group by Frame. The second
    // SnapToChildren then grows the group to take in the frame.
    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(this, 0, 0);
    AddChild(frame, ADD_AT_FRONT);
    SnapToChildren();
    // Starting hidden means the first Show always fills the card, even for the infantry type that
    // mUnitType starts with.
    Hide();
}

void UnitInfoSheetWidget::Show(UnitType type, Team team)
{
    ASSERT((int)team < (int)TEAM_COUNT);
    // A visible sheet that gets the same type with a different team keeps the old team's picture.
    if (IsVisible() && type == mUnitType)
        return;
    mUnitType = type;
    mTitleText->SetText(Unit::GetUnitTypeText(type));
    mPictureImage->SetImage(PanelContent::GetImage(GetPicturePath(type, team)));
    mCostText->SetText("Cost: " + FormatMoneyString(Unit::GetCost(type)));
    mDescriptionText->SetText(GetDescription(type));
    SetVisible(true);
}

void UnitInfoSheetWidget::Hide()
{
    SetVisible(false);
}

const char* UnitInfoSheetWidget::GetDescription(UnitType type)
{
    ASSERT(type >= 0 && type < UNIT_TYPE_COUNT);
    return DESCRIPTIONS[type];
}

std::string UnitInfoSheetWidget::GetPicturePath(UnitType type, Team team)
{
    ASSERT((int)team < (int)TEAM_COUNT);
    // Every team other than TEAM_ALLIES takes its picture from the "axis" folder.
    return std::string("data/gui/unit_info_sheet/units/") + (team == TEAM_ALLIES ? "allies" : "axis") + "/" +
           Unit::GetUnitFilePrefix(type) + ".png";
}
