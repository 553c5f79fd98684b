/*
 * Builds the terrain panel once as a title row and two icon-and-text rows, and fills it on Show
 * for one tile. Show reads the tile's terrain from the match's map for the name and the foot
 * soldier defence. It reads the tile's health for the capture line, which appears only on
 * buildings, the tiles whose maximum health is above zero.
 */
#include "game_view/terrain_info_widget.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/panel_content.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"

namespace
{
    // The array is indexed by TerrainType, so the names must follow that enum's order, one per
    // type.
    const char* const TERRAIN_NAMES[TERRAIN_TYPE_COUNT] = {"Grass", "Forest",  "Mountains", "River",
                                                          "Lake",  "Road",    "City",      "Factory",
                                                          "Capital", "Airport", "Sea Port", "Bridge"};
}

TerrainInfoWidget::TerrainInfoWidget(const GameView* view)
    : GroupWidget(0, 0), mGameView(view), mTitleText(nullptr), mDefenseIcon(nullptr), mDefenseText(nullptr),
      mCaptureIcon(nullptr), mCaptureText(nullptr)
{
    const Font* font = PanelContent::GetFont(24);
    // The placeholders give the panel the width of its longest texts.
    mTitleText = new TextWidget(0, 0, "Mountains ", font);
    mTitleText->SetTooltip("Terrain Type");
    AddChild(mTitleText);

    // The rows sit 8 below the title and then 25 apart, and each text starts 3 past its icon.
    int y = mTitleText->GetSizeY() + 8;
    mDefenseIcon = new ImageWidget(0, y, PanelContent::GetImage("data/gui/side_bar/defense.png"), 1, 1, 1, 1);
    mDefenseText = new TextWidget(mDefenseIcon->GetSizeX() + 3, y, "100%", font);
    mDefenseIcon->SetTooltip("Foot Soldier Defense");
    mDefenseText->SetTooltip("Foot Soldier Defense");
    AddChild(mDefenseIcon);
    AddChild(mDefenseText);

    y += 25;
    mCaptureIcon = new ImageWidget(0, y, PanelContent::GetImage("data/gui/side_bar/capture.png"), 1, 1, 1, 1);
    mCaptureText = new TextWidget(mCaptureIcon->GetSizeX() + 3, y, "xxx/xxx", font);
    mCaptureIcon->SetTooltip("Capture Amount");
    mCaptureText->SetTooltip("Capture Amount");
    AddChild(mCaptureIcon);
    AddChild(mCaptureText);

    // The panel is sized around the placeholder texts, and it is sized only here, so shorter texts
    // set later keep this size.
    SnapToChildren();
    Hide();
}

void TerrainInfoWidget::Show(int tileX, int tileY)
{
    const Game& game = mGameView->GetGame();
    const Map* map = game.GetMap();
    const TerrainType terrain = map->GetTerrainType(tileX, tileY);
    mTitleText->SetText(TERRAIN_NAMES[terrain]);
    // The figure is the foot soldier modifier for this terrain with a percent sign added; e.g. 40
    // reads as 40%.
    mDefenseText->SetText(std::to_string(Unit::GetTerrainDefenseModifier(UNIT_TYPE_INFANTRY, terrain)) + "%");

    const int health = map->GetHealth(tileX, tileY);
    const int maxHealth = map->GetMaxHealth(tileX, tileY);
    const bool building = maxHealth > 0;
    mCaptureIcon->SetVisible(building);
    mCaptureText->SetVisible(building);
    if (building)
    {
        std::string captured = "0";
        // Inside the viewing side's fog the progress reads "?"; otherwise only a tile part way
        // down counts, so full and zero health both read 0, and health 12 of 20 reads 8/20.
        if (game.IsInFogOfWar(tileX, tileY, mGameView->GetViewTeam()))
            captured = "?";
        else if (health > 0 && health < maxHealth)
            captured = std::to_string(maxHealth - health);
        mCaptureText->SetText(captured + "/" + std::to_string(maxHealth));
    }
    SetVisible(true);
}

void TerrainInfoWidget::Hide()
{
    SetVisible(false);
}
