#include "panel_fixture.h"

#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/deck.h"
#include "game/game.h"
#include "game_view/camera.h"
#include "game_view/expected_battle_result_widget.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/turn_info_widget.h"
#include "game_view/unit_cargo_widget.h"
#include "game_view/unit_info_widget.h"
#include "game_view/unit_view.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/gl_errors.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"

#include <GL/gl.h>
#include <SDL.h>

#include <string>
#include <vector>

// The side bar: its layout, buttons, slides and clicks, on a battle screen
// with a match of its own.
namespace
{
    class InertCard : public Card
    {
    public:
        explicit InertCard(const std::string& name) : Card(name, "", "") {}
        void Execute(Game&, bool) override {}
    };

    // Counts what the bar would open.
    class RecordingOpener : public SideBarWidget::StateOpener
    {
    public:
        void OpenPauseMenu() override { mOpened.push_back("pause menu"); }
        void OpenDeck() override { mOpened.push_back("deck"); }
        void OpenUnloadUnit(UnitView*, int cargoSlot) override
        {
            mOpened.push_back("unload " + std::to_string(cargoSlot));
        }
        std::vector<std::string> mOpened;
    };

    class RecordingCycleListener : public SideBarWidget::CycleUnitListener
    {
    public:
        void OnCycleUnit() override { ++mCount; }
        int mCount = 0;
    };

    class SideBarTest : public PanelTest
    {
    protected:
        // A map larger than the screen, so that tiles lie under the bar;
        // four allied units in a row and one of the axis.
        // Settled: the turn state has come and enabled what it enables.
        void Build(Player::Type axisType = Player::TYPE_LOCAL_USER, CampaignProgress* campaign = nullptr,
                   bool settled = true)
        {
            MatchBuilder match(64, 20);
            // Far apart and off the map's edges, so that the camera must
            // glide to each and may centre it.
            for (int x = 10; x < 64; x += 14)
                mUnits.push_back(match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, x, 3));
            match.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 60, 10);
            match.SetPlayerType(TEAM_AXIS, axisType);
            mGame = LoadMatch(match, "", campaign);
            ASSERT_TRUE(mGame);
            mView = ShowBattle(mGame);
            if (settled)
            {
                ASSERT_TRUE(SettleInTurn(mView));
            }
            mBar = mView->GetSideBarWidget();
            ASSERT_TRUE(mBar);
            mBar->SetStateOpener(&mOpener);
        }

        std::vector<ImageButtonWidget*> Buttons() const
        {
            return {mBar->GetEndTurnButton(),  mBar->GetToggleGridButton(), mBar->GetMenuButton(),
                    mBar->GetPrevUnitButton(), mBar->GetNextUnitButton(),   mBar->GetDeckButton()};
        }

        void EnableEverything()
        {
            mBar->EnableEndTurnButton();
            mBar->EnableToggleGridButton();
            mBar->EnableMenuButton();
            mBar->EnableCycleUnitButtons(&mCycle);
        }

        static void Centre(const Widget* widget, int& x, int& y)
        {
            x = widget->GetX() + widget->GetSizeX() / 2;
            y = widget->GetY() + widget->GetSizeY() / 2;
        }

        std::vector<UnitId> mUnits;
        Game* mGame = nullptr;
        GameView* mView = nullptr;
        SideBarWidget* mBar = nullptr;
        RecordingOpener mOpener;
        RecordingCycleListener mCycle;
    };
}

TEST_F(SideBarTest, ANewBarSitsFlushWithTheBottomWithOnlyTheTurnPanelAndTheMiniMap)
{
    ASSERT_NO_FATAL_FAILURE(Build(Player::TYPE_LOCAL_USER, nullptr, false));
    EXPECT_EQ(BACK_HEIGHT, mBar->GetSizeY());
    EXPECT_EQ(SCREEN_HEIGHT - BACK_HEIGHT, mBar->GetY());
    EXPECT_EQ(0, mBar->GetX());
    EXPECT_TRUE(mBar->IsTotallyVisible());
    for (ImageButtonWidget* button : Buttons())
        EXPECT_TRUE(button->IsDisabled());
    EXPECT_FALSE(mBar->GetTerrainInfoWidget()->IsVisible());
    EXPECT_FALSE(mBar->GetUnitInfoWidget()->IsVisible());
    EXPECT_FALSE(mBar->GetExpectedBattleResultWidget()->IsVisible());
    EXPECT_TRUE(mBar->GetTurnInfoWidget()->IsVisible());

    // The mini map 13 px from the back's right and bottom edges.
    const MiniMapView2* miniMap = mBar->GetMiniMap();
    EXPECT_EQ(BACK_WIDTH - 188, miniMap->GetX());
    EXPECT_EQ(mBar->GetY() + BACK_HEIGHT - 97, miniMap->GetY());
    EXPECT_EQ(175, miniMap->GetSizeX());
    EXPECT_EQ(84, miniMap->GetSizeY());

    // Two columns of three rows left of the mini map.
    const int x1 = miniMap->GetX() - 2 * BUTTON_SIZE - 8;
    const int x2 = x1 + BUTTON_SIZE;
    const int y0 = miniMap->GetY();
    const struct
    {
        const ImageButtonWidget* button;
        int x;
        int y;
        const char* tooltip;
    } GRID[] = {{mBar->GetPrevUnitButton(), x1, y0, "Prev Unit (Shift+Tab)"},
                {mBar->GetNextUnitButton(), x2, y0, "Next Unit (Tab)"},
                {mBar->GetDeckButton(), x1, y0 + BUTTON_SIZE, "Deck"},
                {mBar->GetToggleGridButton(), x2, y0 + BUTTON_SIZE, "Toggle Grid (G)"},
                {mBar->GetMenuButton(), x1, y0 + 2 * BUTTON_SIZE, "Menu (Escape)"},
                {mBar->GetEndTurnButton(), x2, y0 + 2 * BUTTON_SIZE, "End Turn (Enter)"}};
    for (const auto& cell : GRID)
    {
        EXPECT_EQ(cell.x, cell.button->GetX()) << cell.tooltip;
        EXPECT_EQ(cell.y, cell.button->GetY()) << cell.tooltip;
    }

    // The cargo panel and the odds in its place keep clear of the buttons,
    // their titles included.
    const UnitCargoWidget* cargo = mBar->GetUnitInfoWidget()->GetCargoGroup();
    const ExpectedBattleResultWidget* odds = mBar->GetExpectedBattleResultWidget();
    EXPECT_LE(cargo->GetX() + cargo->GetSizeX() + 8, x1);
    EXPECT_LE(odds->GetX() + odds->GetSizeX() + 8, x1);
    EXPECT_EQ(cargo->GetX(), odds->GetX());
    EXPECT_GE(cargo->GetX(), mBar->GetUnitInfoWidget()->GetAmmoText()->GetX() +
                                 mBar->GetUnitInfoWidget()->GetAmmoText()->GetSizeX() + 8);

    // A disabled button tells nothing; enabled, each tells its own.
    TooltipSpot spot;
    EXPECT_FALSE(mBar->OnTooltip(x1 + 5, y0 + 5, spot));
    RecordingOpener opener;
    mBar->EnableEndTurnButton();
    mBar->EnableToggleGridButton();
    mBar->EnableMenuButton();
    mBar->EnableCycleUnitButtons(nullptr);
    // Deck is enabled only in a campaign; the test frees it by hand.
    mBar->GetDeckButton()->SetDisabled(false);
    for (const auto& cell : GRID)
    {
        spot.text.clear();
        EXPECT_TRUE(mBar->OnTooltip(cell.x + 5, cell.y + 5, spot)) << cell.tooltip;
        EXPECT_EQ(cell.tooltip, spot.text);
    }

    // The bar's pictures: back, turn panel, buttons and mini map.
    const Picture frame = Shoot("new-bar");
    EXPECT_TRUE(PixelNear(frame, 300, SCREEN_HEIGHT - 4, PanelPictureColour("data/gui/side_bar/back.png"), 2));
    const Rgb menu = PanelPictureColour("data/gui/side_bar/menu.png");
    EXPECT_TRUE(PixelNear(frame, x1 + 14, y0 + 2 * BUTTON_SIZE + 14,
                          Rgb{menu.r * 7 / 10, menu.g * 7 / 10, menu.b * 7 / 10}, 3));
}

TEST_F(SideBarTest, ShortcutsNeedTheirExactModifiers)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    ASSERT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS; }));
    EnableEverything();
    MapView* map = mView->GetMapView();
    ASSERT_FALSE(map->GetShowGridLines());

    // Shift+G toggles nothing; g shows the grid and sticks the button.
    PressKeyWith("shift", "g");
    EXPECT_FALSE(map->GetShowGridLines());
    EXPECT_FALSE(mBar->GetToggleGridButton()->IsStuckDown());
    PressKey("g");
    EXPECT_TRUE(map->GetShowGridLines());
    EXPECT_TRUE(mBar->GetToggleGridButton()->IsStuckDown());
    PressKey("g");
    EXPECT_FALSE(map->GetShowGridLines());
    EXPECT_FALSE(mBar->GetToggleGridButton()->IsStuckDown());

    // Tab goes forward from the first unit, Shift+Tab backward from the
    // unit after which the cycle searches.
    mBar->EnableCycleUnitButtons(mUnits[1], &mCycle);
    PressKey("Tab");
    EXPECT_EQ(1, mCycle.mCount);
    const Vector3& next = mView->GetUnitView(mUnits[2])->GetWorldPos();
    EXPECT_NEAR(next.GetX(), mView->GetCamera()->GetDestination().GetX(), 1.0f);
    // The unit found is selected, and the selection listens to the cycle
    // from then on; the test takes it back.
    RunFrame();
    mBar->EnableCycleUnitButtons(mUnits[1], &mCycle);
    PressKeyWith("shift", "Tab");
    EXPECT_EQ(2, mCycle.mCount);
    const Vector3& previous = mView->GetUnitView(mUnits[0])->GetWorldPos();
    EXPECT_NEAR(previous.GetX(), mView->GetCamera()->GetDestination().GetX(), 1.0f);

    // Escape belongs to the turn state, not to Menu.
    PressKey("Escape");
    EXPECT_TRUE(mOpener.mOpened.empty());
    EXPECT_TRUE(mBar->IsMenuButtonEnabled());

    // Return twice: one turn ends.
    PressKey("Return");
    PressKey("Return");
    EXPECT_TRUE(mBar->GetEndTurnButton()->IsDisabled());
    ASSERT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentTeam() == TEAM_AXIS; }));
    ASSERT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS; }));
    for (int i = 0; i < 30; ++i)
        RunFrame();
    EXPECT_EQ(TEAM_AXIS, mGame->GetCurrentTeam());
    EXPECT_EQ(1, mGame->GetCurrentTurnNumber());
}

TEST_F(SideBarTest, CyclingWithNoUnitLeftTellsNobody)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    ASSERT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentState() == Game::STATE_TURN_IN_PROGRESS; }));
    for (UnitId unitId : mUnits)
        mGame->GetUnit(unitId)->SetIsDoneTurn(true);
    mBar->EnableCycleUnitButtons(&mCycle);
    const float before = mView->GetCamera()->GetDestination().GetX();
    PressKey("Tab");
    EXPECT_EQ(0, mCycle.mCount);
    EXPECT_FLOAT_EQ(before, mView->GetCamera()->GetDestination().GetX());
}

TEST_F(SideBarTest, MenuAndDeckOpenTheirStatesAndDisableEachOther)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    int x = 0;
    int y = 0;

    // A versus match has no deck to look at.
    mBar->EnableMenuButton();
    EXPECT_TRUE(mBar->IsMenuButtonEnabled());
    EXPECT_TRUE(mBar->GetDeckButton()->IsDisabled());
    Centre(mBar->GetMenuButton(), x, y);
    ClickAt(x, y);
    ASSERT_EQ(1u, mOpener.mOpened.size());
    EXPECT_EQ("pause menu", mOpener.mOpened[0]);
    EXPECT_FALSE(mBar->IsMenuButtonEnabled());
    EXPECT_TRUE(mBar->GetDeckButton()->IsDisabled());

    // A disabled button opens nothing.
    ClickAt(x, y);
    EXPECT_EQ(1u, mOpener.mOpened.size());
}

TEST_F(SideBarTest, InACampaignMenuAndDeckComeTogether)
{
    std::unique_ptr<CampaignProgress> campaign(CampaignProgress::StartNew("Tester"));
    ASSERT_NO_FATAL_FAILURE(Build(Player::TYPE_LOCAL_USER, campaign.get()));
    mBar->EnableMenuButton();
    EXPECT_TRUE(mBar->IsMenuButtonEnabled());
    EXPECT_FALSE(mBar->GetDeckButton()->IsDisabled());

    // Opening the deck disables both.
    int x = 0;
    int y = 0;
    Centre(mBar->GetDeckButton(), x, y);
    ClickAt(x, y);
    ASSERT_EQ(1u, mOpener.mOpened.size());
    EXPECT_EQ("deck", mOpener.mOpened[0]);
    EXPECT_FALSE(mBar->IsMenuButtonEnabled());
    EXPECT_TRUE(mBar->GetDeckButton()->IsDisabled());
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mView);
    RunFrame();
}

// The driver may refuse the back's texture (out of video memory): the bar
// is drawn without it, and every control stays where the bar's layout puts
// it, on the screen and pressable.
TEST_F(SideBarTest, WithItsBackRefusedTheBarKeepsEveryControlInPlace)
{
    // Refused when first loaded; the image cache keeps it refused.
    GLErrors::ForgetReportsForTest();
    testing::internal::CaptureStderr();
    GLErrors::InjectForTest(GL_OUT_OF_MEMORY);
    const Image* back = RenderSys::GetSingleton()->GetImageManager()->GetImage("data/gui/side_bar/back.png");
    const std::string reported = testing::internal::GetCapturedStderr();
    ASSERT_NE(nullptr, back);
    ASSERT_TRUE(back->IsRefused());
    EXPECT_NE(std::string::npos, reported.find("OpenGL error 0x0505 at picture upload\n")) << reported;

    std::unique_ptr<CampaignProgress> campaign(CampaignProgress::StartNew("Tester"));
    ASSERT_NO_FATAL_FAILURE(Build(Player::TYPE_LOCAL_USER, campaign.get()));
    EXPECT_EQ(back, mBar->GetBackImage()->GetImage());
    EXPECT_EQ(SCREEN_HEIGHT - BACK_HEIGHT, mBar->GetY());
    EXPECT_EQ(BACK_HEIGHT, mBar->GetSizeY());
    const MiniMapView2* miniMap = mBar->GetMiniMap();
    EXPECT_EQ(BACK_WIDTH - 188, miniMap->GetX());
    EXPECT_EQ(mBar->GetY() + BACK_HEIGHT - 97, miniMap->GetY());

    mBar->EnableEndTurnButton();
    mBar->EnableMenuButton();
    const Picture frame = Shoot("back-refused");
    const struct
    {
        const ImageButtonWidget* button;
        const char* picture;
    } SHOWN[] = {{mBar->GetEndTurnButton(), "end_turn"}, {mBar->GetMenuButton(), "menu"},
                 {mBar->GetDeckButton(), "deck"}};
    for (const auto& shown : SHOWN)
    {
        const ImageButtonWidget* button = shown.button;
        EXPECT_EQ(BUTTON_SIZE, button->GetSizeX()) << shown.picture;
        EXPECT_EQ(BUTTON_SIZE, button->GetSizeY()) << shown.picture;
        EXPECT_TRUE(button->GetX() >= 0 && button->GetX() + button->GetSizeX() <= SCREEN_WIDTH &&
                    button->GetY() >= mBar->GetY() && button->GetY() + button->GetSizeY() <= SCREEN_HEIGHT)
            << shown.picture << " at " << button->GetX() << "," << button->GetY();
        // Enabled, under no pointer: 70 % of the picture's colour.
        const Rgb colour = PanelPictureColour(std::string("data/gui/side_bar/") + shown.picture + ".png");
        int x = 0;
        int y = 0;
        Centre(button, x, y);
        EXPECT_TRUE(PixelNear(frame, x, y, Rgb{colour.r * 7 / 10, colour.g * 7 / 10, colour.b * 7 / 10}, 3))
            << shown.picture;
    }

    int x = 0;
    int y = 0;
    Centre(mBar->GetMenuButton(), x, y);
    ClickAt(x, y);
    mBar->EnableMenuButton();
    Centre(mBar->GetDeckButton(), x, y);
    ClickAt(x, y);
    EXPECT_EQ((std::vector<std::string>{"pause menu", "deck"}), mOpener.mOpened);
    Centre(mBar->GetEndTurnButton(), x, y);
    ClickAt(x, y);
    EXPECT_TRUE(RunFramesUntil([&] { return mGame->GetCurrentTeam() == TEAM_AXIS; }));
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mView);
    RunFrame();
}

TEST_F(SideBarTest, TheDeckFlashesEveryQuarterSecondWhileTheAlliesHaveACardInPlay)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    const Image* plain = mBar->GetDeckButton()->GetImage();
    ASSERT_TRUE(plain);
    RunFrame(0.3f);
    EXPECT_EQ(plain, mBar->GetDeckButton()->GetImage());

    Deck* deck = mGame->GetPlayer(TEAM_ALLIES)->GetDeck();
    ASSERT_TRUE(deck);
    deck->AddCard(new InertCard("Mud"));
    deck->SetCardState(0, Deck::CARD_STATE_IN_PLAY);
    // The bar's clock has run 0.3 s: the second quarter shows the flash,
    // the third the plain picture, the fourth the flash; disabled or not.
    ASSERT_TRUE(mBar->GetDeckButton()->IsDisabled());
    std::vector<bool> flashes;
    for (int i = 0; i < 4; ++i)
    {
        RunFrame(0.25f);
        flashes.push_back(mBar->GetDeckButton()->GetImage() != plain);
    }
    EXPECT_EQ((std::vector<bool>{false, true, false, true}), flashes);
    const Image* flash = mBar->GetDeckButton()->GetImage();
    EXPECT_EQ(BUTTON_SIZE, flash->GetSizeX());

    // The axis's card makes no flash.
    deck->SetCardState(0, Deck::CARD_STATE_USED);
    mGame->GetPlayer(TEAM_AXIS)->GetDeck()->AddCard(new InertCard("Rust"));
    mGame->GetPlayer(TEAM_AXIS)->GetDeck()->SetCardState(0, Deck::CARD_STATE_IN_PLAY);
    for (int i = 0; i < 4; ++i)
    {
        RunFrame(0.25f);
        EXPECT_EQ(plain, mBar->GetDeckButton()->GetImage());
    }
}

TEST_F(SideBarTest, SlidesTakeFifteenHundredthsOfASecondAndTurnBackFromWhereTheyAre)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    const int shownY = SCREEN_HEIGHT - BACK_HEIGHT;

    // Show while shown changes nothing.
    mBar->Show();
    EXPECT_TRUE(mBar->IsTotallyVisible());
    RunFrame(0.01f);
    EXPECT_EQ(shownY, mBar->GetY());

    // Halfway down after half the slide; visible until the end.
    mBar->Hide();
    EXPECT_FALSE(mBar->IsTotallyVisible());
    RunFrame(0.075f);
    EXPECT_NEAR(SCREEN_HEIGHT - BACK_HEIGHT / 2, mBar->GetY(), 1);
    RunFrame(0.065f);
    EXPECT_TRUE(mBar->IsVisible());
    RunFrame(0.011f);
    EXPECT_EQ(SCREEN_HEIGHT, mBar->GetY());
    EXPECT_FALSE(mBar->IsVisible());

    // Hide while hidden changes nothing.
    mBar->Hide();
    RunFrame(0.05f);
    EXPECT_EQ(SCREEN_HEIGHT, mBar->GetY());
    EXPECT_FALSE(mBar->IsVisible());

    // Up to progress 0.4, then down again from 0.6 of the way down: the
    // bar does not jump.
    mBar->SetVisible(true);
    EXPECT_TRUE(mBar->IsVisible());
    RunFrame(0.06f);
    EXPECT_NEAR(0.4f, mBar->GetSlideProgress(), 1e-4f);
    const int turnY = mBar->GetY();
    EXPECT_NEAR(SCREEN_HEIGHT - BACK_HEIGHT * 0.4f, turnY, 1);
    mBar->SetVisible(false);
    EXPECT_NEAR(0.6f, mBar->GetSlideProgress(), 1e-4f);
    RunFrame(0.0f);
    EXPECT_NEAR(turnY, mBar->GetY(), 1);
    RunFrame(0.061f);
    EXPECT_EQ(SCREEN_HEIGHT, mBar->GetY());
    EXPECT_FALSE(mBar->IsVisible());

    mBar->Show();
    RunFrame(0.151f);
    EXPECT_EQ(shownY, mBar->GetY());
    EXPECT_TRUE(mBar->IsTotallyVisible());
}

TEST_F(SideBarTest, TheMapIsLeftUndrawnOnlyUnderTheOpaqueBarAsFarAsItShows)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_EQ(SCREEN_HEIGHT - BACK_HEIGHT, mBar->GetMapCoverTop());
    mBar->Hide();
    RunFrame(0.075f);
    EXPECT_NEAR(SCREEN_HEIGHT - BACK_HEIGHT / 2, mBar->GetMapCoverTop(), 1);
    EXPECT_EQ(mBar->GetY(), mBar->GetMapCoverTop());
    RunFrame(0.08f);
    EXPECT_FALSE(mBar->IsVisible());
    EXPECT_EQ(SCREEN_HEIGHT, mBar->GetMapCoverTop());
}

TEST_F(SideBarTest, ABackThatLetsTheMapShowThroughCoversNothing)
{
    const std::string path = "data/gui/side_bar/back.png";
    const Rgb colour = PanelPictureColour(path);
    Picture back(1024, BACK_HEIGHT);
    back.FillRect(0, 0, 1024, BACK_HEIGHT, colour.r, colour.g, colour.b);
    back.SetPixel(500, 50, colour.r, colour.g, colour.b, 128);
    ASSERT_TRUE(back.SavePng(mFolder + "/" + path));
    ASSERT_NO_FATAL_FAILURE(Build());
    EXPECT_TRUE(mBar->IsTotallyVisible());
    EXPECT_EQ(SCREEN_HEIGHT, mBar->GetMapCoverTop());
}

TEST_F(SideBarTest, TheBarEatsClicksOnItsBackgroundOnlyWhileItShows)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    mView->SetScrollingEnabled(true);
    const int x = 400;
    const int y = SCREEN_HEIGHT - 10;
    EXPECT_TRUE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y));
    EXPECT_TRUE(mBar->OnMouseMove(x, y));
    EXPECT_FALSE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, SCREEN_HEIGHT - BACK_HEIGHT - 1));

    // Sliding: its current box still eats clicks.
    mBar->Hide();
    RunFrame(0.075f);
    EXPECT_TRUE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y));
    EXPECT_FALSE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, mBar->GetY() - 1));

    // Hidden: nothing.
    RunFrame(0.1f);
    EXPECT_FALSE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y));
    EXPECT_FALSE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, SCREEN_HEIGHT - 1));

    // A drag on the mini map ends when the bar goes, also a second time.
    mBar->Show();
    RunFrame(0.15f);
    MiniMapView2* miniMap = mBar->GetMiniMap();
    EXPECT_TRUE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, miniMap->GetX() + 20, miniMap->GetY() + 20));
    EXPECT_TRUE(miniMap->IsDragging());
    mBar->Hide();
    EXPECT_FALSE(miniMap->IsDragging());
    EXPECT_TRUE(mBar->OnMouseButtonDown(MOUSE_BUTTON_LEFT, miniMap->GetX() + 20, miniMap->GetY() + 20));
    mBar->Hide();
    EXPECT_FALSE(miniMap->IsDragging());
}

TEST_F(SideBarTest, APointerOnTheBarMarksNoTileBeneathIt)
{
    ASSERT_NO_FATAL_FAILURE(Build());
    MapView* map = mView->GetMapView();
    // The map reaches below the bar.
    ASSERT_GT(map->GetSizeY(), SCREEN_HEIGHT);
    mView->GetCamera()->SetTarget(map->GetSizeX() / 2.0f, map->GetSizeY() / 2.0f, 0.0f, true);
    RunFrame();
    const Rgb pointer = PanelPictureColour("data/gui/mouse_pointers/default.png");
    int tileX = 0;
    int tileY = 0;

    // A merge mark under the bar would put the merge pointer up (a picture
    // missing here, so no pointer at all) if the map saw the tile.
    const int belowY = SCREEN_HEIGHT - 30;
    ASSERT_TRUE(map->Pick(300, belowY, tileX, tileY));
    map->SetActionIndicator(tileX, tileY, MapView::ACTION_INDICATOR_MERGE);
    MovePointer(300, belowY);
    RunFrame();
    EXPECT_FALSE(map->GetHoverTile(tileX, tileY));
    EXPECT_TRUE(PixelNear(Shoot("pointer-on-bar"), 300, belowY, pointer, 2));

    // Above the bar the map sees the pointer and its mark.
    const int aboveY = SCREEN_HEIGHT - BACK_HEIGHT - 30;
    int aboveX = 0;
    int aboveTileY = 0;
    ASSERT_TRUE(map->Pick(300, aboveY, aboveX, aboveTileY));
    map->SetActionIndicator(aboveX, aboveTileY, MapView::ACTION_INDICATOR_MERGE);
    MovePointer(300, aboveY);
    RunFrame();
    EXPECT_TRUE(map->GetHoverTile(tileX, tileY));
    EXPECT_FALSE(PixelNear(Shoot("pointer-above-bar"), 300, aboveY, pointer, 2));

    // A hidden bar covers nothing.
    mBar->Hide();
    RunFrame(0.2f);
    MovePointer(300, belowY);
    RunFrame();
    EXPECT_TRUE(map->GetHoverTile(tileX, tileY));
}
