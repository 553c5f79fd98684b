/*
 * Tests of the unit information sheet, a standalone widget put on the top-level group. Show(type,
 * team) fills the title, cost text, picture and description, and makes the sheet visible. While
 * the sheet is shown, a call with the same type changes nothing. A Hide in between, or a different
 * type, refreshes it. PictureOf fetches the image through GetPicturePath and the image manager, so
 * pictures are compared by the image pointer.
 */
#include "panel_fixture.h"

#include "game/unit.h"
#include "game_view/unit_info_sheet_widget.h"
#include "gui/gui.h"
#include "gui/group_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <string>

// The unit information sheet.
namespace
{
    class UnitSheetTest : public PanelTest
    {
    protected:
        const Image* PictureOf(UnitType type, Team team) const
        {
            return RenderSys::GetSingleton()->GetImageManager()->GetImage(
                UnitInfoSheetWidget::GetPicturePath(type, team));
        }
    };
}

TEST_F(UnitSheetTest, ASheetTellsTypeTeamPriceAndUse)
{
    UnitInfoSheetWidget& sheet = *new UnitInfoSheetWidget();
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(&sheet);
    EXPECT_FALSE(sheet.IsVisible());
    // The frame lies round the back, the texts and the picture inside.
    EXPECT_GE(sheet.GetSizeX(), 560);
    EXPECT_GE(sheet.GetSizeY(), 544);

    sheet.Show(UNIT_TYPE_INFANTRY, TEAM_ALLIES);
    EXPECT_TRUE(sheet.IsVisible());
    EXPECT_EQ("Infantry", sheet.GetTitleText()->GetText());
    // Pins the cost first, so that the text check sees 1000 written with a thousands comma as
    // "$1,000".
    ASSERT_EQ(1000, Unit::GetCost(UNIT_TYPE_INFANTRY));
    EXPECT_EQ("Cost: $1,000", sheet.GetCostText()->GetText());
    EXPECT_EQ(PictureOf(UNIT_TYPE_INFANTRY, TEAM_ALLIES), sheet.GetPictureImage()->GetImage());
    EXPECT_EQ("data/gui/unit_info_sheet/units/allies/infantry.png",
              UnitInfoSheetWidget::GetPicturePath(UNIT_TYPE_INFANTRY, TEAM_ALLIES));
    EXPECT_EQ("data/gui/unit_info_sheet/units/axis/torpedo-boat.png",
              UnitInfoSheetWidget::GetPicturePath(UNIT_TYPE_TORPEDO_BOAT, TEAM_AXIS));
    EXPECT_GT(sheet.GetDescriptionText()->GetSizeY(), 0);

    // The same type again, even of the other side: nothing changes.
    sheet.Show(UNIT_TYPE_INFANTRY, TEAM_AXIS);
    // Still the allied picture from the first Show.
    EXPECT_EQ(PictureOf(UNIT_TYPE_INFANTRY, TEAM_ALLIES), sheet.GetPictureImage()->GetImage());
    // Hidden in between, the sheet refreshes.
    sheet.Hide();
    EXPECT_FALSE(sheet.IsVisible());
    sheet.Show(UNIT_TYPE_INFANTRY, TEAM_AXIS);
    EXPECT_EQ(PictureOf(UNIT_TYPE_INFANTRY, TEAM_AXIS), sheet.GetPictureImage()->GetImage());
    // Another type while shown refreshes too.
    sheet.Show(UNIT_TYPE_BATTLESHIP, TEAM_AXIS);
    EXPECT_EQ("Battleship", sheet.GetTitleText()->GetText());
    EXPECT_EQ("Cost: " + std::string("$16,000"), sheet.GetCostText()->GetText());

    sheet.SetX(200);
    sheet.SetY(100);
    const Picture frame = Shoot("unit-sheet");
    const ImageWidget* picture = sheet.GetPictureImage();
    // The picture sits 8 + 15 pixels in from the sheet's left edge.
    EXPECT_EQ(sheet.GetX() + 8 + 15, picture->GetX());
    // Probes the screenshot at (128, 128) inside the picture against the colour given to the axis
    // battleship file, with a tolerance of 2.
    EXPECT_TRUE(PixelNear(frame, picture->GetX() + 128, picture->GetY() + 128,
                          PanelPictureColour("data/gui/unit_info_sheet/units/axis/battleship.png"), 2));

    // The machine gun has nothing to say.
    sheet.Show(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES);
    // An empty description leaves the description text with no height.
    EXPECT_EQ(0, sheet.GetDescriptionText()->GetSizeY());
}

TEST_F(UnitSheetTest, EveryTypeHasItsTextAndTheAntiAirItsName)
{
    // Every type from 0 up to UNIT_TYPE_COUNT has a description, except the machine gun, whose
    // text is empty.
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        const std::string text = UnitInfoSheetWidget::GetDescription(static_cast<UnitType>(type));
        EXPECT_EQ(type == UNIT_TYPE_MACHINE_GUN, text.empty()) << type;
    }
    // The anti-air text must start with its name.
    EXPECT_EQ(0u, std::string(UnitInfoSheetWidget::GetDescription(UNIT_TYPE_ANTI_AIR)).find("Anti-Air vehicles"));
}
