#include "battle_fixture.h"

#include "game/game.h"
#include "game/game_settings.h"
#include "game/map.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/hex_layout.h"
#include "game_view/map_view.h"
#include "game_view/unit_hp_widget.h"
#include "game_view/unit_view.h"
#include "gui/widgets/image_widget.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    class UnitViewTest : public BattleScreenTest
    {
    protected:
        // An empty 20 x 16 match with one allied tank at (8, 8).
        void MakeView()
        {
            Game* game = MakeEmptyMatch(20, 16);
            game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 8, 8));
            game->FlushCommands();
            mView.reset(new GameView(game, false));
            mGame = game;
            ASSERT_EQ(mView->GetUnitViews().size(), 1u);
            mUnitView = mView->GetUnitViews().front();
        }

        // Frames run until the match has started the allies' turn, with fog.
        Game* StartFogMatch()
        {
            Game* game = LoadMission("skirmish", true);
            mView.reset(new GameView(game, false));
            EXPECT_TRUE(RunUntilTurnRests(*game, *mView));
            return game;
        }

        // An empty grass tile hidden from the allies, at least `fromX` across.
        bool FindHiddenTile(const Game& game, int fromX, int& tileX, int& tileY)
        {
            const Map* map = game.GetMap();
            for (int y = 1; y < map->GetTileCountY() - 1; ++y)
                for (int x = fromX; x < map->GetTileCountX() - 1; ++x)
                    if (map->GetTerrainType(x, y) == TERRAIN_TYPE_GRASS && !map->IsOffLimits(x, y) &&
                        map->GetUnitId(x, y) == INVALID_UNIT_ID &&
                        game.IsInFogOfWar(x, y, TEAM_ALLIES) && game.IsInFogOfWar(x, y + 1, TEAM_ALLIES))
                    {
                        tileX = x;
                        tileY = y;
                        return true;
                    }
            return false;
        }

        std::unique_ptr<GameView> mView;
        UnitView* mUnitView = nullptr;
        // The match the view owns, for the tests to give it commands.
        Game* mGame = nullptr;
    };
}

TEST_F(UnitViewTest, WalkingSpeedFollowsTheSetting)
{
    MakeView();
    struct Case
    {
        int gameSpeed;
        float pixelsPerSecond;
    };
    for (const Case& c : {Case{0, 250.0f}, Case{50, 500.0f}, Case{100, 750.0f}})
    {
        GameSettings::GetSingleton()->SetGameSpeed(c.gameSpeed);
        Path path(8, 8);
        for (int step = 0; step < 8; ++step)
            path.Extend(DIRECTION_RIGHT);
        mUnitView->FollowPath(path);
        mUnitView->Update(0.0f); // on tile 0, heading for tile 1
        const float startX = mUnitView->GetWorldPos().GetX();
        mUnitView->Update(0.1f);
        EXPECT_NEAR(mUnitView->GetWorldPos().GetX() - startX, c.pixelsPerSecond * 0.1f, 0.5f) << c.gameSpeed;
    }
    GameSettings::GetSingleton()->SetGameSpeed(GameSettings::DEFAULT_GAME_SPEED);

    // A path of one tile ends at once.
    mUnitView->FollowPath(Path(8, 8));
    mUnitView->Update(0.016f);
    EXPECT_FALSE(mUnitView->IsFollowingPath());
}

TEST_F(UnitViewTest, GreyedAttackAndDeathFade)
{
    MakeView();
    // Greyed: drawn at half brightness, on its tile.
    mUnitView->SetDisabled(true);
    // Past the opening wipe.
    for (int frame = 0; frame < 30; ++frame)
        mView->Update(0.02f);
    EXPECT_TRUE(mView->IsWipeComplete());
    EXPECT_FLOAT_EQ(mUnitView->GetBrightness(), 0.5f);
    int x = 0;
    int y = 0;
    mView->GetMapView()->GetTileCenterScreenCoords(8, 8, x, y);
    EXPECT_EQ(mUnitView->GetAnimationFile(), "data/unit_images/tank/allies/idle.anim");
    const Picture greyed = DrawFrame("unit-greyed", *mView);
    const Rgb idle0 = mContent.GetColour("data/unit_images/tank/allies/idle0.png");
    const Rgb idle1 = mContent.GetColour("data/unit_images/tank/allies/idle1.png");
    const bool halfOf0 = PixelNear(greyed, x, y, Rgb{idle0.r / 2, idle0.g / 2, idle0.b / 2}, 3);
    const bool halfOf1 = PixelNear(greyed, x, y, Rgb{idle1.r / 2, idle1.g / 2, idle1.b / 2}, 3);
    EXPECT_TRUE(halfOf0 || halfOf1) << greyed.GetRgb(x, y);

    // The attack plays once, then the view is idle again by itself.
    mUnitView->SetDisabled(false);
    mUnitView->DoAction(UnitView::ACTION_ATTACK);
    EXPECT_EQ(mUnitView->GetAnimationFile(), "data/unit_images/tank/allies/attack.anim");
    mUnitView->Update(0.3f);
    EXPECT_EQ(mUnitView->GetAnimationFile(), "data/unit_images/tank/allies/attack.anim");
    mUnitView->Update(0.3f);
    EXPECT_EQ(mUnitView->GetAnimationFile(), "data/unit_images/tank/allies/idle.anim");

    // Destroyed: the fade takes about 0.46 s, then the view leaves the list
    // (the screen keeps it until it is deleted itself).
    Game* game = mGame;
    game->AddCommand(GameCommand::DestroyUnit(mUnitView->GetUnitId(), false));
    float seconds = 0.0f;
    for (int frame = 0; frame < 300 && !mView->GetUnitViews().empty(); ++frame)
    {
        mView->Update(0.005f);
        if (mUnitView->IsDying())
            seconds += 0.005f;
    }
    EXPECT_TRUE(mView->GetUnitViews().empty());
    EXPECT_NEAR(seconds, 0.46f, 0.02f);
    EXPECT_EQ(mView->GetUnitView(mUnitView->GetUnitId()), nullptr);
}

TEST_F(UnitViewTest, WhoCanBeSeenInFog)
{
    Game* game = StartFogMatch();
    // An allied machine gun alone in the fog, whose vision leaves out its
    // own tile, and an axis tank in the fog.
    int gunX = 0;
    int gunY = 0;
    int tankX = 0;
    int tankY = 0;
    ASSERT_TRUE(FindHiddenTile(*game, 1, gunX, gunY));
    ASSERT_TRUE(FindHiddenTile(*game, gunX + 4, tankX, tankY));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, gunX, gunY));
    game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, tankX, tankY));
    game->FlushCommands();
    for (int frame = 0; frame < 5; ++frame)
        mView->Update(0.016f);
    MapView* map = mView->GetMapView();
    map->UpdateFogOfWar();
    UnitView* gun = mView->GetUnitView(game->GetUnit(gunX, gunY)->GetUnitId());
    UnitView* tank = mView->GetUnitView(game->GetUnit(tankX, tankY)->GetUnitId());
    ASSERT_TRUE(gun && tank);
    ASSERT_TRUE(map->GetFogOfWar(gunX, gunY)) << "the gun's vision covers its own tile";
    ASSERT_TRUE(map->GetFogOfWar(tankX, tankY));

    // The allies' own turn.
    EXPECT_TRUE(gun->CanBeSeen());
    EXPECT_FALSE(tank->CanBeSeen());
    map->HideFogOfWar();
    EXPECT_TRUE(tank->CanBeSeen());
    map->ShowFogOfWar();

    // The computer's turn: the allies still see their own gun, not the tank.
    game->AddCommand(GameCommand::EndTurn());
    for (int frame = 0; frame < 200 && game->GetCurrentTeam() != TEAM_AXIS; ++frame)
        mView->Update(0.016f);
    mView->SetUpdateGame(false);
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    ASSERT_EQ(mView->GetViewTeam(), TEAM_ALLIES);
    map->UpdateFogOfWar();
    EXPECT_TRUE(map->GetFogOfWar(gunX, gunY));
    EXPECT_TRUE(gun->CanBeSeen());
    int x = 0;
    int y = 0;
    tank->GetTile(x, y);
    EXPECT_EQ(tank->CanBeSeen(), !map->GetFogOfWar(x, y));

    // A view whose unit has left the match is seen, so its fade shows.
    UnitView ghost(mView.get(), game->GetUnit(tank->GetUnitId()));
    game->AddCommand(GameCommand::DestroyUnit(tank->GetUnitId(), false));
    mView->SetUpdateGame(true);
    for (int frame = 0; frame < 5 && game->GetUnit(ghost.GetUnitId()); ++frame)
        mView->Update(0.016f);
    ASSERT_EQ(game->GetUnit(ghost.GetUnitId()), nullptr);
    EXPECT_TRUE(ghost.CanBeSeen());
}

TEST_F(UnitViewTest, HealthRowPictures)
{
    UnitHpWidget row;
    auto name = [&](const ImageWidget* widget) { return widget->IsVisible() ? NameOf(widget->GetImage()) : ""; };
    const std::string folder = "data/gui/unit_hp/";
    struct Case
    {
        int health;
        int suppression;
        int experience;
        int carried;
        std::vector<std::string> row; // visible pictures, left to right
    };
    const Case cases[] = {
        {10, 0, 2, 0, {"10_hp", "2_xp", "0_t"}},
        {10, 3, 2, 1, {"10_hp", "left_bracket", "7_sup", "right_bracket", "2_xp", "1_t"}},
        {4, 9, 0, 2, {"4_hp", "left_bracket", "0_sup", "right_bracket", "0_xp", "2_t"}},
        {0, 3, 5, 0, {"0_hp", "5_xp", "0_t"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.health * 100 + c.suppression);
        row.SetX(100);
        row.SetY(200);
        row.Show(c.health, c.suppression, c.experience, c.carried, false);
        std::vector<const ImageWidget*> widgets = {row.GetHealthImage(), row.GetLeftBracketImage(),
                                                   row.GetSuppressedImage(), row.GetRightBracketImage(),
                                                   row.GetExperienceImage(), row.GetTransportImage()};
        std::vector<std::string> shown;
        int x = 100;
        for (const ImageWidget* widget : widgets)
        {
            if (!widget->IsVisible())
                continue;
            shown.push_back(name(widget).substr(folder.size(), name(widget).size() - folder.size() - 4));
            // Left to right, one pixel apart, on one row.
            EXPECT_EQ(widget->GetX(), x);
            EXPECT_EQ(widget->GetY(), 200);
            x += widget->GetSizeX() + 1;
        }
        EXPECT_EQ(shown, c.row);
        EXPECT_FALSE(row.GetNoAmmoImage()->IsVisible());
    }

    // Out of ammunition: the mark shows 250 ms of every 500, over the cargo.
    UnitHpWidget flashing;
    std::vector<bool> seen;
    for (float t : {0.1f, 0.1f, 0.1f, 0.1f, 0.1f, 0.1f})
    {
        flashing.Update(t);
        flashing.Show(10, 0, 0, 0, true);
        seen.push_back(flashing.GetNoAmmoImage()->IsVisible());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, true, false, false, true, true}));
    EXPECT_EQ(flashing.GetNoAmmoImage()->GetX(), flashing.GetTransportImage()->GetX());
}
