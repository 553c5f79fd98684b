#include "battle_menus_fixture.h"

#include "game/game.h"
#include "game/game_options.h"
#include "game/game_settings.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "game/terrain_painter.h"
#include "game/unit.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/editor.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "support/test_paths.h"

#include <filesystem>
#include <memory>

using GameViewStates::Editor;

class EditorTest : public BattleMenusTest
{
protected:
    // A new, empty map of that size on the battle screen, which enters the
    // editor in place of its first turn, after the turn banner.
    Editor* StartEditor(int tileCountX, int tileCountY)
    {
        GameSettings::GetSingleton()->SetGameSpeed(100);
        mGame = Game::CreateNewMap(tileCountX, tileCountY);
        mView = new GameView(mGame, true);
        mView->StartInEditor();
        mDriver.RunFrame();
        mEditor = RunUntilState<Editor>(mView);
        return mEditor;
    }

    void Click(const Widget* widget, int button = 1)
    {
        int x = 0;
        int y = 0;
        CentreOf(widget, x, y);
        mDriver.ClickAt(x, y, button);
    }

    // Where a player clicks a tile: its centre on the screen.
    void TileOnScreen(int tileX, int tileY, int& x, int& y) const
    {
        mView->GetMapView()->GetTileCenterScreenCoords(tileX, tileY, x, y);
    }

    void ClickTile(int tileX, int tileY, int button = 1)
    {
        int x = 0;
        int y = 0;
        TileOnScreen(tileX, tileY, x, y);
        mDriver.ClickAt(x, y, button);
    }

    const Map* GetMap() const { return mGame->GetMap(); }

    Game* mGame = nullptr;
    GameView* mView = nullptr;
    Editor* mEditor = nullptr;
};

// Entered after the turn banner, which had hidden the pointer and stopped
// the edge scrolling: the editor brings both back.
TEST_F(EditorTest, ToolBarAndPaletteAreLaidOutOverTheMapWithoutSideBarOrFog)
{
    Editor* editor = StartEditor(14, 12);
    ASSERT_TRUE(editor);
    EXPECT_TRUE(Gui::GetSingleton()->IsMousePointerVisible());
    EXPECT_TRUE(mView->IsScrollingEnabled());
    EXPECT_FALSE(mView->GetMapView()->GetShowFogOfWar());
    EXPECT_FALSE(mView->GetSideBarWidget()->IsTotallyVisible());

    const GroupWidget* tools = editor->GetToolBar();
    EXPECT_EQ(8, tools->GetX());
    EXPECT_EQ(8, tools->GetY());
    for (int tool = 1; tool < Editor::TOOL_COUNT; ++tool)
    {
        const ImageButtonWidget* before = editor->GetToolButton(static_cast<Editor::Tool>(tool - 1));
        const ImageButtonWidget* button = editor->GetToolButton(static_cast<Editor::Tool>(tool));
        EXPECT_EQ(before->GetX() + before->GetSizeX() + 8, button->GetX()) << tool;
        EXPECT_EQ(8, button->GetY()) << tool;
    }
    EXPECT_TRUE(editor->GetToolButton(Editor::TOOL_PAINT)->IsStuckDown());

    // Three 64-pixel columns: four rows of terrain, five of units, then the
    // sides 16 pixels lower.
    const GroupWidget* palette = editor->GetPalette();
    EXPECT_EQ(824, palette->GetX());
    EXPECT_EQ(8, palette->GetY());
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
    {
        const ImageButtonWidget* button = editor->GetTerrainButton(static_cast<TerrainType>(terrain));
        EXPECT_EQ(824 + 64 * (terrain % 3), button->GetX()) << terrain;
    }
    const ImageButtonWidget* firstUnit = editor->GetUnitButton(UNIT_TYPE_INFANTRY);
    const ImageButtonWidget* lastTerrain = editor->GetTerrainButton(TERRAIN_TYPE_BRIDGE);
    EXPECT_EQ(lastTerrain->GetY() + lastTerrain->GetSizeY(), firstUnit->GetY());
    for (int unitType = 0; unitType < UNIT_TYPE_COUNT; ++unitType)
    {
        const ImageButtonWidget* button = editor->GetUnitButton(static_cast<UnitType>(unitType));
        EXPECT_EQ(824 + 64 * (unitType % 3), button->GetX()) << unitType;
    }
    const ImageButtonWidget* lastUnit = editor->GetUnitButton(static_cast<UnitType>(UNIT_TYPE_COUNT - 1));
    for (int team = 0; team < 3; ++team)
    {
        const ImageButtonWidget* button = editor->GetTeamButton(static_cast<Team>(team));
        EXPECT_EQ(824 + 64 * team, button->GetX()) << team;
        EXPECT_EQ(lastUnit->GetY() + lastUnit->GetSizeY() + 16, button->GetY()) << team;
    }
    Shoot("battle-editor");
}

TEST_F(EditorTest, PaintingPickingAndErasingFollowTheTools)
{
    Editor* editor = StartEditor(14, 12);
    ASSERT_TRUE(editor);

    struct PaintCase
    {
        const char* name;
        TerrainType terrain;
        Team team;
        int tileX;
        int tileY;
        Team owner;
    };
    // A building takes the side, also as the side the map view first
    // showed; land that cannot be owned stays nobody's.
    const PaintCase paints[] = {
        {"axis city", TERRAIN_TYPE_CITY, TEAM_AXIS, 3, 3, TEAM_AXIS},
        {"allied factory", TERRAIN_TYPE_FACTORY, TEAM_ALLIES, 4, 5, TEAM_ALLIES},
        {"forest of no one", TERRAIN_TYPE_FOREST, TEAM_AXIS, 5, 3, TEAM_NOBODY},
    };
    for (const PaintCase& paint : paints)
    {
        SCOPED_TRACE(paint.name);
        Click(editor->GetTerrainButton(paint.terrain));
        Click(editor->GetTeamButton(paint.team));
        ClickTile(paint.tileX, paint.tileY);
        EXPECT_EQ(paint.terrain, GetMap()->GetTerrainType(paint.tileX, paint.tileY));
        EXPECT_EQ(paint.owner, GetMap()->GetOwner(paint.tileX, paint.tileY));
        EXPECT_EQ(paint.owner, mView->GetMapView()->GetOriginalOwner(paint.tileX, paint.tileY));
    }

    // A drag paints every tile it passes.
    Click(editor->GetTerrainButton(TERRAIN_TYPE_ROAD));
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    TileOnScreen(1, 8, fromX, fromY);
    TileOnScreen(6, 8, toX, toY);
    mDriver.DragAlong(fromX, fromY, toX, toY, 20);
    for (int tileX = 1; tileX <= 6; ++tileX)
        EXPECT_EQ(TERRAIN_TYPE_ROAD, GetMap()->GetTerrainType(tileX, 8)) << tileX;
    EXPECT_EQ(TERRAIN_TYPE_GRASS, GetMap()->GetTerrainType(7, 8));

    // Every unit has a side: choosing one while nobody is chosen takes the
    // allies, and nobody cannot be chosen for it.
    Click(editor->GetTeamButton(TEAM_NOBODY));
    EXPECT_EQ(TEAM_NOBODY, editor->GetTeam());
    Click(editor->GetUnitButton(UNIT_TYPE_TANK));
    EXPECT_EQ(Editor::PALETTE_UNIT, editor->GetPaletteMode());
    EXPECT_EQ(TEAM_ALLIES, editor->GetTeam());
    Click(editor->GetTeamButton(TEAM_NOBODY));
    EXPECT_EQ(TEAM_ALLIES, editor->GetTeam());
    Click(editor->GetTeamButton(TEAM_AXIS));
    ClickTile(7, 6);
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return mGame->GetUnit(7, 6) != nullptr; }));
    EXPECT_EQ(UNIT_TYPE_TANK, mGame->GetUnit(7, 6)->GetUnitType());
    EXPECT_EQ(TEAM_AXIS, mGame->GetUnit(7, 6)->GetTeam());

    struct PickCase
    {
        const char* name;
        int button;
        int tileX;
        int tileY;
        Editor::PaletteMode mode;
        TerrainType terrain;
        UnitType unitType;
        Team team;
    };
    // The eyedropper, or a right click with any tool, picks up what lies on
    // the tile and goes back to painting.
    const PickCase picks[] = {
        {"eyedropper on the city", 1, 3, 3, Editor::PALETTE_TERRAIN, TERRAIN_TYPE_CITY, UNIT_TYPE_TANK, TEAM_NOBODY},
        {"right click on the tank", 3, 7, 6, Editor::PALETTE_UNIT, TERRAIN_TYPE_CITY, UNIT_TYPE_TANK, TEAM_AXIS},
        {"right click on the forest", 3, 5, 3, Editor::PALETTE_TERRAIN, TERRAIN_TYPE_FOREST, UNIT_TYPE_TANK,
         TEAM_NOBODY},
    };
    for (const PickCase& pick : picks)
    {
        SCOPED_TRACE(pick.name);
        if (pick.button == 1)
            Click(editor->GetToolButton(Editor::TOOL_EYEDROPPER));
        ClickTile(pick.tileX, pick.tileY, pick.button);
        EXPECT_EQ(Editor::TOOL_PAINT, editor->GetTool());
        EXPECT_TRUE(editor->GetToolButton(Editor::TOOL_PAINT)->IsStuckDown());
        EXPECT_EQ(pick.mode, editor->GetPaletteMode());
        if (pick.mode == Editor::PALETTE_TERRAIN)
        {
            EXPECT_EQ(pick.terrain, editor->GetTerrain());
        }
        else
        {
            EXPECT_EQ(pick.unitType, editor->GetUnitType());
        }
        EXPECT_EQ(pick.team, editor->GetTeam());
    }
    // Picking a tile up paints nothing.
    EXPECT_EQ(TERRAIN_TYPE_CITY, GetMap()->GetTerrainType(3, 3));
    EXPECT_EQ(TEAM_AXIS, GetMap()->GetOwner(3, 3));

    // Erasing the axis's only unit takes it away and ends nothing.
    Click(editor->GetToolButton(Editor::TOOL_ERASE));
    ClickTile(8, 8);
    ClickTile(7, 6);
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return mGame->GetUnitCount() == 0; }));
    mDriver.RunFrames(10);
    EXPECT_EQ(editor, mView->GetState());
    EXPECT_FALSE(mView->IsStateQueued());

    // Escape hides the tools and stops them taking clicks; again brings
    // them back.
    for (bool shown : {false, true})
    {
        mDriver.PressKey("Escape");
        for (const GroupWidget* group : {editor->GetToolBar(), editor->GetPalette()})
        {
            EXPECT_EQ(shown, group->IsVisible());
            EXPECT_EQ(!shown, group->IsDisabled());
        }
    }
}

TEST_F(EditorTest, MirroringCopiesOneHalfTurnedWithTheSidesSwapped)
{
    struct MirrorCase
    {
        int tileCountX;
        int tileCountY;
    };
    for (const MirrorCase size : {MirrorCase{14, 12}, MirrorCase{21, 18}})
    {
        SCOPED_TRACE(size.tileCountX);
        TearDown();
        SetUp();
        Editor* editor = StartEditor(size.tileCountX, size.tileCountY);
        ASSERT_TRUE(editor);
        const int width = size.tileCountX;
        const int height = size.tileCountY;
        // A pattern no turn maps onto itself: each tile of the map gets a
        // terrain from its place, buildings a side.
        const TerrainType pattern[] = {TERRAIN_TYPE_CITY, TERRAIN_TYPE_FOREST, TERRAIN_TYPE_FACTORY,
                                       TERRAIN_TYPE_MOUNTAINS, TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_ROAD};
        TerrainPainter painter(*mGame);
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                painter.SetTerrainType(x, y, pattern[(x * 7 + y * 3) % 6]);
                painter.SetOwner(x, y, (x + y) % 3 == 0 ? TEAM_ALLIES : (x + y) % 3 == 1 ? TEAM_AXIS : TEAM_NOBODY);
            }
        }
        std::vector<TerrainType> terrains;
        std::vector<Team> owners;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                terrains.push_back(GetMap()->GetTerrainType(x, y));
                owners.push_back(GetMap()->GetOwner(x, y));
            }
        }
        auto terrainAt = [&](int x, int y) { return terrains[y * width + x]; };
        auto ownerAt = [&](int x, int y) { return owners[y * width + x]; };

        mDriver.PressKey("m");
        const int half = width / 2;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                if (x < half)
                {
                    // The left half is the original.
                    EXPECT_EQ(terrainAt(x, y), GetMap()->GetTerrainType(x, y));
                }
                else if (x >= width - half)
                {
                    const int fromX = width - 1 - x;
                    const int fromY = height - 1 - y;
                    EXPECT_EQ(terrainAt(fromX, fromY), GetMap()->GetTerrainType(x, y));
                    EXPECT_EQ(GetOppositeTeam(ownerAt(fromX, fromY)), GetMap()->GetOwner(x, y));
                    EXPECT_EQ(GetMap()->GetOwner(x, y), mView->GetMapView()->GetOriginalOwner(x, y));
                }
                else
                {
                    // The middle column of an odd width keeps its own.
                    EXPECT_EQ(terrainAt(x, y), GetMap()->GetTerrainType(x, y));
                    EXPECT_EQ(ownerAt(x, y), GetMap()->GetOwner(x, y));
                }
            }
        }
        if (width == 14)
            Shoot("battle-editor-mirrored");

        // The second mirroring, bound to no key: the top right onto the
        // bottom left.
        std::vector<TerrainType> before;
        std::vector<Team> ownersBefore;
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                before.push_back(GetMap()->GetTerrainType(x, y));
                ownersBefore.push_back(GetMap()->GetOwner(x, y));
            }
        }
        editor->MirrorTopRightOnBottomLeft();
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < half; ++x)
            {
                const int fromX = width - 1 - x;
                const int toY = height - 1 - y;
                EXPECT_EQ(before[y * width + fromX], GetMap()->GetTerrainType(x, toY)) << x << "," << toY;
                EXPECT_EQ(GetOppositeTeam(ownersBefore[y * width + fromX]), GetMap()->GetOwner(x, toY))
                    << x << "," << toY;
            }
        }
    }
}

// The editor saves while its match runs on: the file is the map as painted,
// at its first turn, and the match stays where it is. A map that cannot be
// written is told, and the editor stays.
TEST_F(EditorTest, SaveWritesTheNewMapAndExitPlaysTheMatch)
{
    Editor* editor = StartEditor(14, 12);
    ASSERT_TRUE(editor);
    Click(editor->GetTerrainButton(TERRAIN_TYPE_CAPITAL_CITY));
    Click(editor->GetTeamButton(TEAM_AXIS));
    ClickTile(9, 4);
    Click(editor->GetUnitButton(UNIT_TYPE_ARTILLERY));
    ClickTile(2, 2);
    ASSERT_TRUE(mDriver.RunFramesUntil([&] { return mGame->GetUnit(2, 2) != nullptr; }));
    const int turn = mGame->GetCurrentTurnNumber();
    const int state = mGame->GetCurrentState();

    Click(editor->GetToolButton(Editor::TOOL_SAVE));
    mDriver.RunFrames(5);
    EXPECT_EQ(editor, mView->GetState());
    EXPECT_FALSE(mView->IsStateQueued());
    EXPECT_EQ(turn, mGame->GetCurrentTurnNumber());
    EXPECT_EQ(state, mGame->GetCurrentState());
    EXPECT_EQ("", PopupText());

    TestPaths::WriteWholeFile("data/missions/tests/new.mis", "type=versus\nname=New\nmap=data/missions/new.map\n");
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/tests/new.mis"));
    ASSERT_TRUE(mission);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
    Deck* decks[TEAM_COUNT] = {nullptr, nullptr};
    decks[TEAM_ALLIES] = MakeDeck({});
    decks[TEAM_AXIS] = MakeDeck({});
    std::unique_ptr<Game> saved(Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr));
    ASSERT_TRUE(saved);
    EXPECT_EQ(TERRAIN_TYPE_CAPITAL_CITY, saved->GetMap()->GetTerrainType(9, 4));
    EXPECT_EQ(TEAM_AXIS, saved->GetMap()->GetOwner(9, 4));
    ASSERT_TRUE(saved->GetUnit(2, 2));
    EXPECT_EQ(UNIT_TYPE_ARTILLERY, saved->GetUnit(2, 2)->GetUnitType());
    EXPECT_EQ(1, saved->GetCurrentTurnNumber());
    EXPECT_EQ(TEAM_ALLIES, saved->GetCurrentTeam());

    // A folder in the file's place: nothing can be written there.
    std::filesystem::remove(PathOf("data/missions/new.map"));
    std::filesystem::create_directory(PathOf("data/missions/new.map"));
    Click(editor->GetToolButton(Editor::TOOL_SAVE));
    EXPECT_EQ("The map could not be saved.", PopupText());
    Shoot("battle-editor-not-saved");
    AnswerPopup("Ok");
    mDriver.RunFrame();
    EXPECT_EQ(editor, mView->GetState());
    EXPECT_FALSE(editor->IsDisabled());
    std::filesystem::remove(PathOf("data/missions/new.map"));

    // Leaving the editor plays the match: side bar and fog come back.
    Click(editor->GetToolButton(Editor::TOOL_EXIT));
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(mView));
    EXPECT_TRUE(mView->GetMapView()->GetShowFogOfWar());
    EXPECT_TRUE(mDriver.RunFramesUntil([&] { return mView->GetSideBarWidget()->IsTotallyVisible(); }));
    Shoot("battle-editor-left");
}
