/*
 * Tests the battle screen's deck window. The fixture starts a campaign match with a chosen card
 * list, shows the battle screen and waits for the turn state. Each test then opens the deck window
 * by setting it as the view's state, or through the side bar or pause menu. From there a test
 * reads the rows, scroll bar, preview and Play Card button and clicks through the driver. Card
 * states are changed directly in the allies' deck, and screenshots from Shoot feed the pixel
 * checks in BrightestIn.
 */
#include "battle_menus_fixture.h"

#include "frontend/card_widget.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_settings.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/card_played.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/view_deck.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <algorithm>

using GameViewStates::ViewDeck;

namespace
{
    // The mission text passed to StartMatch, paired with an empty script.
    const char* const CAMPAIGN = "type=campaign\nname=Test Campaign Mission";
    // Tests take a prefix of this list, so its order decides which card is previewed first and
    // which rows show after scrolling.
    const std::vector<std::string> TWELVE = {"Poison Gas", "Mud",       "Rust",   "Blitz",   "Lift Fog",
                                             "Medic",      "Mechanic",  "Reload", "Fortify", "Double Damage",
                                             "Reinforcements", "Funds ($5,000)"};

    // The brightest pixel over a text: its colour, its shadow being dark.
    Rgb BrightestIn(const Picture& picture, const Widget* widget)
    {
        // Starts at black, so a widget of zero size yields black.
        Rgb brightest = {0, 0, 0};
        for (int y = widget->GetY(); y < widget->GetY() + widget->GetSizeY(); ++y)
        {
            for (int x = widget->GetX(); x < widget->GetX() + widget->GetSizeX(); ++x)
            {
                const Rgb colour = picture.GetRgb(x, y);
                // Brightness is the sum of the three channels; on a tie the pixel found first,
                // scanning rows top to bottom, is kept.
                if (colour.r + colour.g + colour.b > brightest.r + brightest.g + brightest.b)
                    brightest = colour;
            }
        }
        return brightest;
    }
}

class CardsTest : public BattleMenusTest
{
protected:
    // A campaign match in the allies' turn with that deck, its battle screen
    // at the turn state.
    GameView* StartCampaign(const std::vector<std::string>& cards)
    {
        // The allies are the local user and the axis the computer; the same card list feeds both
        // MakeDeck and MakeCampaign.
        Game* game = StartMatch({CAMPAIGN, ""}, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, false, MakeDeck(cards),
                                MakeCampaign(cards));
        // Kept so that GetDeck can reach the allies' deck later.
        mGame = game;
        // Speed 100 makes the turn's opening pass quickly, so RunUntilState reaches the turn state
        // within its wait.
        GameSettings::GetSingleton()->SetGameSpeed(100);
        mView = ShowBattle(game);
        EXPECT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(mView));
        return mView;
    }

    ViewDeck* OpenDeck()
    {
        // Opened by setting the state directly rather than through a button; the result is null if
        // the state never arrives.
        mView->SetState(new ViewDeck(mView));
        return RunUntilState<ViewDeck>(mView);
    }

    // Needs StartCampaign to have run first, since mGame starts as null.
    Deck* GetDeck() { return mGame->GetPlayer(TEAM_ALLIES)->GetDeck(); }

    std::vector<std::string> ListTexts(const ViewDeck* deck)
    {
        std::vector<std::string> texts;
        // Reads only the visible rows, so after scrolling the list starts at the scroll position
        // rather than at card 0.
        for (int line = 0; line < ViewDeck::VISIBLE_ROW_COUNT; ++line)
            texts.push_back(deck->GetList()->GetItemWidget(line)->GetText());
        return texts;
    }

    void Click(const Widget* widget)
    {
        int x = 0;
        int y = 0;
        // CentreOf fills x and y with the widget's centre on screen.
        CentreOf(widget, x, y);
        mDriver.ClickAt(x, y);
    }

    Game* mGame = nullptr;
    GameView* mView = nullptr;
};

TEST_F(CardsTest, SevenRowsAndAScrollBarOnlyAboveSeven)
{
    struct RowsCase
    {
        int cards;
        bool scrollBar;
        int maximum;
    };
    // Zero cards, exactly seven, which fill the visible rows without a bar, and twelve, whose bar
    // maximum is 12 - 7 = 5 hidden rows.
    for (const RowsCase rows : {RowsCase{0, false, 0}, RowsCase{7, false, 0}, RowsCase{12, true, 5}})
    {
        SCOPED_TRACE(rows.cards);
        // Each case starts from a fresh fixture because StartCampaign runs inside the loop.
        TearDown();
        SetUp();
        StartCampaign(std::vector<std::string>(TWELVE.begin(), TWELVE.begin() + rows.cards));
        ViewDeck* deck = OpenDeck();
        ASSERT_TRUE(deck);
        EXPECT_EQ(rows.cards, deck->GetRowCount());
        EXPECT_EQ(rows.scrollBar, deck->GetScrollBar()->IsVisible());
        EXPECT_EQ(rows.maximum, deck->GetScrollBar()->GetMaxValue());
        EXPECT_EQ(rows.cards > 0, deck->GetPreview()->IsVisible());
        EXPECT_EQ(rows.cards == 0, deck->GetPlayCardButton()->IsDisabled());
        if (rows.cards == 0)
        {
            // With an empty deck all seven visible rows exist but are blank.
            EXPECT_EQ(std::vector<std::string>(7, ""), ListTexts(deck));
            continue;
        }
        EXPECT_EQ(TWELVE[0], deck->GetPreview()->GetNameText()->GetText());
        if (rows.cards != 12)
            continue;
        Shoot("battle-deck");
        // Five presses on the down arrow, at the bar's foot.
        const VerticalScrollBarWidget* bar = deck->GetScrollBar();
        for (int press = 0; press < 5; ++press)
            mDriver.ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
        EXPECT_EQ(5, bar->GetValue());
        // At value 5 the rows show cards 5 to 11, the last seven.
        EXPECT_EQ(std::vector<std::string>(TWELVE.begin() + 5, TWELVE.end()), ListTexts(deck));
        // A click on the last line selects the twelfth card.
        Click(deck->GetList()->GetItemWidget(6));
        // Visible row 6 plus the scroll offset of 5 is card index 11.
        EXPECT_EQ(11, deck->GetSelectedRow());
        EXPECT_EQ(TWELVE[11], deck->GetPreview()->GetNameText()->GetText());
    }
}

TEST_F(CardsTest, RowsShowTheStateOfTheirCard)
{
    StartCampaign({"Mud", "Rust", "Blitz"});
    // The second card used, the third in play.
    GetDeck()->SetCardState(1, Deck::CARD_STATE_USED);
    GetDeck()->SetCardState(2, Deck::CARD_STATE_IN_PLAY);
    ViewDeck* deck = OpenDeck();
    ASSERT_TRUE(deck);
    // The card in play is the selection, blinking, and nothing else can be
    // chosen while it lasts.
    EXPECT_EQ(2, deck->GetSelectedRow());
    EXPECT_EQ("Blitz", deck->GetPreview()->GetNameText()->GetText());
    ASSERT_TRUE(deck->GetInPlayLabel());
    EXPECT_EQ("In Play", deck->GetInPlayLabel()->GetText());
    EXPECT_TRUE(deck->GetList()->IsDisabled());
    EXPECT_TRUE(deck->GetPlayCardButton()->IsDisabled());
    const ClickableTextWidget* inPlay = deck->GetList()->GetItemWidget(2);
    EXPECT_TRUE(inPlay->IsStuckDown());
    // The row is yellow and pulses, also in the locked list.
    int dimmest = 255;
    int brightest = 0;
    // Each frame checks that the row looks yellow: blue under 60 and green at least three quarters
    // of red. Frames run until red has ranged by more than 20, which shows the pulse.
    EXPECT_TRUE(mDriver.RunFramesUntil([&] {
        const Rgb colour = BrightestIn(Shoot("battle-deck-in-play"), inPlay);
        EXPECT_LT(colour.b, 60);
        EXPECT_GT(colour.g, colour.r * 3 / 4);
        dimmest = std::min(dimmest, colour.r);
        brightest = std::max(brightest, colour.r);
        return brightest - dimmest > 20;
    }));
    // A click on another row changes nothing.
    Click(deck->GetList()->GetItemWidget(0));
    EXPECT_EQ(2, deck->GetSelectedRow());

    // Without a card in play: an available card can be played, a used one
    // only looked at, in grey.
    GetDeck()->SetCardState(2, Deck::CARD_STATE_USED);
    // Leaves through the pause menu so that the deck window reopens and reads the changed states.
    mView->SetState(new GameViewStates::PauseMenu(mView, false));
    ASSERT_TRUE(RunUntilState<GameViewStates::PauseMenu>(mView));
    deck = OpenDeck();
    ASSERT_TRUE(deck);
    EXPECT_FALSE(deck->GetInPlayLabel());
    EXPECT_EQ(0, deck->GetSelectedRow());
    EXPECT_FALSE(deck->GetPlayCardButton()->IsDisabled());
    // A used card can still be selected and previewed, but the Play Card button then disables.
    Click(deck->GetList()->GetItemWidget(1));
    EXPECT_EQ(1, deck->GetSelectedRow());
    EXPECT_EQ("Rust", deck->GetPreview()->GetNameText()->GetText());
    EXPECT_TRUE(deck->GetPlayCardButton()->IsDisabled());
    // Grey rows: the used card darker, whether the pointer is over it or
    // it is chosen.
    mDriver.MovePointer(900, 100);
    const Picture shown = Shoot("battle-deck-used");
    const Rgb used = BrightestIn(shown, deck->GetList()->GetItemWidget(1));
    const Rgb available = BrightestIn(shown, deck->GetList()->GetItemWidget(0));
    // Grey means red and blue nearly equal; a used row peaks near 128 and an available one near
    // 178.
    EXPECT_NEAR(128, used.r, 8);
    EXPECT_NEAR(used.r, used.b, 4);
    EXPECT_NEAR(178, available.r, 8);
    EXPECT_NEAR(available.r, available.b, 4);
}

TEST_F(CardsTest, PlayingACardSendsOneCommandAndShowsTheCardPlayed)
{
    StartCampaign({"Rust", "Mud"});
    ViewDeck* deck = OpenDeck();
    ASSERT_TRUE(deck);
    Click(deck->GetPlayCardButton());
    // The window is locked until the match answers.
    EXPECT_TRUE(deck->IsDisabled() || mView->GetState() != deck);
    GameViewStates::CardPlayed* played = RunUntilState<GameViewStates::CardPlayed>(mView);
    ASSERT_TRUE(played);
    // Only the first card is in play and the second is untouched, which shows that one command was
    // sent.
    EXPECT_EQ(Deck::CARD_STATE_IN_PLAY, GetDeck()->GetCardState(0));
    EXPECT_EQ(Deck::CARD_STATE_AVAILABLE, GetDeck()->GetCardState(1));
    EXPECT_EQ("Rust", played->GetPreview()->GetNameText()->GetText());
    const Widget* title = FindText(played, "Card Played:");
    ASSERT_TRUE(title);
    EXPECT_EQ(played->GetPreview()->GetX(), title->GetX());
    // The title's bottom sits 12 pixels above the preview, with left edges aligned.
    EXPECT_EQ(played->GetPreview()->GetY() - 12, title->GetY() + title->GetSizeY());
    // The match stays stopped while the played card shows; OK resumes it and restores edge
    // scrolling.
    EXPECT_FALSE(mView->GetUpdateGame());
    Shoot("battle-card-played");
    Click(played->GetOkButton());
    ASSERT_TRUE(RunUntilState<GameViewStates::TurnInProgress>(mView));
    EXPECT_TRUE(mView->GetUpdateGame());
    EXPECT_TRUE(mView->IsScrollingEnabled());
}

TEST_F(CardsTest, EscapeGoesToThePauseMenuAlsoFromTheSideBar)
{
    StartCampaign({"Rust"});
    // The side bar's Deck button, in the turn.
    const ImageButtonWidget* deckButton = mView->GetSideBarWidget()->GetDeckButton();
    ASSERT_TRUE(deckButton);
    ASSERT_FALSE(deckButton->IsDisabled());
    Click(deckButton);
    ASSERT_TRUE(RunUntilState<ViewDeck>(mView));
    // Escape from a deck opened by the side bar leads to the pause menu, not back to the turn.
    mDriver.PressKey("Escape");
    ASSERT_TRUE(RunUntilState<GameViewStates::PauseMenu>(mView));
    EXPECT_FALSE(mView->GetUpdateGame());
    // And from the pause menu's "Deck", by the close button.
    const Widget* item = FindText(mView->GetState(), "Deck");
    ASSERT_TRUE(item);
    Click(item);
    ViewDeck* deck = RunUntilState<ViewDeck>(mView);
    ASSERT_TRUE(deck);
    Click(deck->GetCloseButton());
    ASSERT_TRUE(RunUntilState<GameViewStates::PauseMenu>(mView));
}
