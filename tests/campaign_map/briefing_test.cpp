/*
 * Tests the mission-choosing state of the campaign map. Picking a flag opens a briefing with
 * title, objective, mini map preview and deck builder. Cancel or Escape closes the briefing, and a
 * second Escape or the quit button asks before returning to the main menu. Start launches a battle
 * with the ticked cards, and maps that cannot be read are refused with a popup. Each test opens
 * the map through OpenChoosing with a progress from ProgressWith, then drives it with clicks and
 * keys, calling Frame after each input so the view's update runs before the checks.
 */
#include "campaign_map_fixture.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "frontend/deck_builder_screen.h"
#include "frontend/main_menu_screen.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/mini_map_view2.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "support/test_paths.h"

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // The SDL key code handed to Key for every Escape press in these tests.
    const int ESCAPE = SDLK_ESCAPE;

    class BriefingTest : public CampaignMapTest
    {
    protected:
        // Clicks the centre of the widget as CentreOf reports it; used for buttons and check boxes
        // inside the briefing, which have no helper of their own.
        void ClickWidget(const Widget* widget)
        {
            const Spot spot = CentreOf(widget);
            Click(spot.x, spot.y);
        }

        // The choosing mode: quit button and rank box, no briefing.
        void ExpectChoosing()
        {
            CampaignViewStates::ChooseMission* choosing = Choosing();
            ASSERT_NE(nullptr, choosing);
            EXPECT_FALSE(choosing->IsBriefingShown());
            EXPECT_TRUE(choosing->GetQuitGroup()->IsVisible());
            EXPECT_TRUE(View()->GetRankGroup()->IsVisible());
            // All three are null outside a briefing; the cancel step relies on this to show that a
            // later briefing builds its own preview.
            EXPECT_EQ(nullptr, choosing->GetSelectedFlag());
            EXPECT_EQ(nullptr, choosing->GetPreviewView());
            EXPECT_EQ(nullptr, choosing->GetMiniMap());
        }

        // The lines of a wrapped text, without the space that ends each.
        static std::vector<std::string> LinesOf(const WrappedTextWidget* text)
        {
            // Hides the fixture's LinesOf, which keeps the trailing spaces.
            std::vector<std::string> lines;
            for (unsigned i = 0; i < text->GetChildCount(); ++i)
            {
                std::string line = static_cast<const TextWidget*>(text->GetChild(i))->GetText();
                // Removes every trailing space, so "Take the ridge. " becomes "Take the ridge.",
                // and a blank line stays an empty string.
                while (!line.empty() && line.back() == ' ')
                    line.pop_back();
                lines.push_back(line);
            }
            return lines;
        }

        // The fixture leaves this folder empty at the start of each test; fs::is_empty throws if
        // the folder does not exist, so the check needs it present.
        bool NothingSaved() const { return fs::is_empty(PathOf("data/savegames/campaign")); }
    };
}

TEST_F(BriefingTest, ChoosingShowsTheQuitButtonInTheCornerAndNoBriefing)
{
    OpenChoosing(ProgressWith(1, 0));
    ExpectChoosing();
    const ImageButtonWidget* quit = Choosing()->GetQuitButton();
    // Eight pixels from the right and top edges of the 1024-wide screen: a button 40 wide would
    // sit at x 1024 - 40 - 8 = 976.
    EXPECT_EQ(1024 - quit->GetSizeX() - 8, quit->GetX());
    EXPECT_EQ(8, quit->GetY());
    const GroupWidget* briefing = Choosing()->GetBriefingGroup();
    // Centred on the 1024 by 768 screen; the integer division drops any odd pixel.
    EXPECT_EQ((1024 - briefing->GetSizeX()) / 2, briefing->GetX());
    EXPECT_EQ((768 - briefing->GetSizeY()) / 2, briefing->GetY());
    Show("choosing");
}

TEST_F(BriefingTest, AFlagOpensItsBriefingWithNameObjectiveMiniMapAndDeck)
{
    // One star on the first mission opens the second, so there are two flags and flag 1 is SECOND.
    CampaignProgress* progress = ProgressWith(1, 0);
    OpenChoosing(progress);
    CampaignViewStates::ChooseMission* choosing = Choosing();
    ClickFlag(1);
    Frame();

    ASSERT_TRUE(choosing->IsBriefingShown());
    EXPECT_EQ(FlagOf(1), choosing->GetSelectedFlag());
    EXPECT_TRUE(FlagOf(1)->IsSelected());
    EXPECT_FALSE(choosing->GetQuitGroup()->IsVisible());
    EXPECT_FALSE(View()->GetRankGroup()->IsVisible());
    const TextWidget* title = choosing->GetTitle();
    EXPECT_EQ(SECOND, title->GetText());
    EXPECT_EQ((1024 - title->GetSizeX()) / 2, title->GetX());
    // The objective is the mission's description under an "Objective:" heading and a blank line.
    EXPECT_EQ(std::vector<std::string>({"Objective:", "", "Take the ridge."}),
              LinesOf(choosing->GetObjectiveText()));

    const MiniMapView2* miniMap = choosing->GetMiniMap();
    ASSERT_NE(nullptr, miniMap);
    ASSERT_NE(nullptr, choosing->GetPreviewView());
    const GroupWidget* place = choosing->GetMiniMapPlace();
    // The mini map takes the top left corner of a fixed 300 by 144 place.
    EXPECT_EQ(300, place->GetSizeX());
    EXPECT_EQ(144, place->GetSizeY());
    EXPECT_EQ(place->GetX(), miniMap->GetX());
    EXPECT_EQ(place->GetY(), miniMap->GetY());
    // The preview is a match of its own, both sides local, without cards.
    const Game& preview = choosing->GetPreviewView()->GetGame();
    // The preview game has no campaign progress, and both players are local with empty decks, so
    // nothing in it plays or spends the campaign's cards.
    EXPECT_EQ(nullptr, preview.GetCampaignProgress());
    for (Team team : {TEAM_ALLIES, TEAM_AXIS})
    {
        EXPECT_EQ(Player::TYPE_LOCAL_USER, preview.GetPlayer(team)->GetType());
        EXPECT_EQ(0, preview.GetPlayer(team)->GetDeck()->GetCardCount());
    }
    const DeckBuilderScreen* deck = choosing->GetDeckBuilder();
    // The deck builder starts 10 pixels right of the panel's right edge.
    EXPECT_EQ(choosing->GetPanel()->GetX() + choosing->GetPanel()->GetSizeX() + 10, deck->GetX());
    Show("briefing");

    // Another flag is no choice while a briefing is open; the map still
    // moves the ring with the pointer.
    const GameView* previewView = choosing->GetPreviewView();
    ClickFlag(0);
    Frame();
    EXPECT_EQ(FlagOf(1), choosing->GetSelectedFlag());
    EXPECT_EQ(SECOND, choosing->GetTitle()->GetText());
    EXPECT_EQ(previewView, choosing->GetPreviewView());
    // IsSelected follows the pointer's ring, not the chosen mission, so here it differs from
    // GetSelectedFlag.
    EXPECT_TRUE(FlagOf(0)->IsSelected());
    EXPECT_FALSE(FlagOf(1)->IsSelected());

    // "Cancel" closes it; a second briefing builds a fresh preview.
    ClickWidget(choosing->GetCancelButton());
    Frame();
    ExpectChoosing();
    ClickFlag(0);
    Frame();
    EXPECT_EQ(FIRST, choosing->GetTitle()->GetText());
    ASSERT_NE(nullptr, choosing->GetPreviewView());
    // The Axis side is local again, so the fresh preview is built the same way as the first.
    EXPECT_EQ(Player::TYPE_LOCAL_USER, choosing->GetPreviewView()->GetGame().GetPlayer(TEAM_AXIS)->GetType());
}

TEST_F(BriefingTest, EscapeClosesTheBriefingThenAsksBeforeLeavingTheCampaign)
{
    OpenChoosing(ProgressWith(1, 0));
    ClickFlag(0);
    Frame();
    ASSERT_TRUE(Choosing()->IsBriefingShown());
    // The first Escape only closes the briefing; no popup appears yet.
    Key(ESCAPE);
    Frame();
    ExpectChoosing();
    EXPECT_EQ(nullptr, Find<PopupWidget>());

    // "No" leaves everything as it was.
    Key(ESCAPE);
    Frame();
    EXPECT_EQ("Exit campaign?", PopupText());
    // While the popup is up the whole view is disabled, so the map ignores flags and keys.
    EXPECT_TRUE(View()->IsDisabled());
    const Picture asked = Show("exit-campaign");
    Spot yes;
    Spot no;
    // Both answers must be present before "No" is clicked.
    ASSERT_TRUE(FindPopupAnswer("Yes", yes));
    ASSERT_TRUE(FindPopupAnswer("No", no));
    Click(no.x, no.y);
    Frame();
    EXPECT_EQ(nullptr, Find<PopupWidget>());
    EXPECT_FALSE(View()->IsDisabled());
    EXPECT_FALSE(Choosing()->IsDisabled());
    ExpectChoosing();
    ASSERT_EQ(2u, View()->GetMissionFlags().size());
    ClickFlag(0);
    Frame();
    EXPECT_TRUE(Choosing()->IsBriefingShown());
    // Closes the reopened briefing; the quit button is hidden while a briefing is shown, so it
    // must be closed before the click below.
    Key(ESCAPE);
    Frame();

    // The quit button asks too; "Yes" gives the main menu and writes nothing.
    ClickWidget(Choosing()->GetQuitButton());
    Frame();
    EXPECT_EQ("Exit campaign?", PopupText());
    ASSERT_TRUE(AnswerPopup("Yes"));
    Frame();
    // The campaign view has left the screens; the main menu is then the only screen.
    EXPECT_EQ(nullptr, View());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    EXPECT_EQ(1u, CountScreens());
    EXPECT_TRUE(NothingSaved());
}

TEST_F(BriefingTest, StartMissionPlaysTheChosenCardsInOwnedOrderAgainstTheComputer)
{
    // Ten stars in all; DetermineRank must succeed for the rank whose deck size of 2 the asserts
    // below check.
    CampaignProgress* progress = ProgressWith(5, 5);
    ASSERT_TRUE(progress->DetermineRank());
    progress->AddCard(CardFactory::GetSingleton()->CreateCard("Poison Gas"));
    ASSERT_EQ(3, progress->GetCardCount());
    ASSERT_EQ(2, progress->GetMaxDeckSize());
    OpenChoosing(progress);
    ClickFlag(1);
    Frame();
    ASSERT_TRUE(Choosing()->IsBriefingShown());

    // Ticked last card first; the deck keeps the owned order.
    const DeckBuilderScreen* deck = Choosing()->GetDeckBuilder();
    // Rows are ticked last first; the deck still ends up as owned cards 0 and 2, in owned order.
    ClickWidget(deck->GetVisibleRows()[2].GetCheckBox());
    ClickWidget(deck->GetVisibleRows()[0].GetCheckBox());
    Frame();
    ASSERT_TRUE(progress->IsCardInDeck(0));
    ASSERT_FALSE(progress->IsCardInDeck(1));
    ASSERT_TRUE(progress->IsCardInDeck(2));
    Show("briefing-deck");

    ClickWidget(Choosing()->GetStartButton());
    Frame();
    // Start replaces the map with a battle, so View() finds nothing.
    EXPECT_EQ(nullptr, View());
    GameView* battle = Find<GameView>();
    ASSERT_NE(nullptr, battle);
    const Game& game = battle->GetGame();
    EXPECT_EQ(progress, game.GetCampaignProgress());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_CPU, game.GetPlayer(TEAM_AXIS)->GetType());
    const Deck* allied = game.GetPlayer(TEAM_ALLIES)->GetDeck();
    ASSERT_EQ(2, allied->GetCardCount());
    EXPECT_EQ(progress->GetCard(0)->GetName(), allied->GetCard(0)->GetName());
    EXPECT_EQ("Poison Gas", allied->GetCard(1)->GetName());
    // Fresh copies: the match may use them up.
    EXPECT_NE(progress->GetCard(0), allied->GetCard(0));
    EXPECT_NE(progress->GetCard(2), allied->GetCard(1));
    EXPECT_EQ(0, game.GetPlayer(TEAM_AXIS)->GetDeck()->GetCardCount());
    Show("battle-started");

    // The match only borrowed the progress.
    Screens()->RemoveAllChildren();
    Frame();
    delete progress;
}

TEST_F(BriefingTest, AMissionWhoseMapCannotBeReadIsRefusedWithAPopup)
{
    // One star on the second mission also opens the third, whose map file does not exist.
    OpenChoosing(ProgressWith(1, 1));
    ASSERT_EQ(3u, View()->GetMissionFlags().size());
    ClickFlag(2);
    Frame();
    EXPECT_EQ("This mission could not be loaded.", PopupText());
    EXPECT_TRUE(View()->IsDisabled());
    Show("mission-not-loaded");
    ASSERT_TRUE(AnswerPopup("Ok"));
    Frame();
    EXPECT_FALSE(View()->IsDisabled());
    ExpectChoosing();
    // Only the pointer's ring is left.
    MouseMove(5, 700);
    EXPECT_FALSE(FlagOf(2)->IsSelected());
}

TEST_F(BriefingTest, StartMissionWhoseMapVanishedStaysOnTheBriefingWithAPopup)
{
    // The second mission's map is a copy that goes away after the preview.
    const std::string map = "data/missions/campaign/harbour.map";
    // The copy lets the preview load; removing it later makes only Start fail.
    fs::copy_file(TestPaths::Built("data/missions/tutorial/02_attacking.map"), PathOf(map),
                  fs::copy_options::overwrite_existing);
    // The progress is created while the second mission names the copy; WriteCampaign() then writes
    // the default campaign back for the rest of the suite.
    WriteCampaign(true, map);
    CampaignProgress* progress = ProgressWith(1, 0);
    WriteCampaign();
    OpenChoosing(progress);
    ClickFlag(1);
    Frame();
    ASSERT_TRUE(Choosing()->IsBriefingShown());
    // Removed after the briefing's preview was built from it.
    fs::remove(PathOf(map));

    ClickWidget(Choosing()->GetStartButton());
    Frame();
    EXPECT_EQ(nullptr, Find<GameView>());
    EXPECT_EQ("This mission could not be loaded.", PopupText());
    ASSERT_TRUE(AnswerPopup("Ok"));
    Frame();
    ASSERT_NE(nullptr, View());
    // After "Ok" the briefing is still open on the same flag, and the view is enabled again.
    EXPECT_TRUE(Choosing()->IsBriefingShown());
    EXPECT_EQ(FlagOf(1), Choosing()->GetSelectedFlag());
    EXPECT_FALSE(View()->IsDisabled());
}
