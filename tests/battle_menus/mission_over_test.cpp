/*
 * Runs one parameterised battle-screen test for each way a match can end: campaign, tutorial,
 * versus against the computer, hotseat, network and editor matches. Each case builds its match
 * through the fixture's StartMatch, or an empty 14-by-10 map when it has no mission lines. It ends
 * the match for the chosen winner and runs frames until the view's state is MissionOver. It then
 * checks the popup's title and whether the victory sound was started or the defeat jingle became
 * the music. After Ok is answered, it checks which screen replaced the battle and what the fixture
 * recorded in mHandOvers.
 */
#include "battle_menus_fixture.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/main_menu_screen.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/mission_score.h"
#include "gui/gui.h"

namespace
{
    const char* const VICTORY_SOUND = "data/sounds/victory.wav";
    const char* const DEFEAT_JINGLE = "data/sounds/defeat.wav";

    // Where answering Ok must lead; each value is checked against one screen type in the switch
    // that ends the test, and SCORE also takes a screenshot.
    enum NextScreen
    {
        MAIN_MENU,
        TUTORIAL_CHOOSER,
        CAMPAIGN_MAP,
        SCORE
    };

    // One row of the table: the match to build, the popup title expected, whether victory is
    // heard, and the screen that follows Ok.
    struct EndCase
    {
        const char* name;
        // Empty: an editor match, which has no mission.
        const char* missionLines;
        // When true the match gets a fresh campaign progress, which a lost campaign must hand on
        // unchanged to the campaign map.
        bool campaign;
        // Who plays the axis; the allies' argument to StartMatch is always TYPE_LOCAL_USER.
        Player::Type axisType;
        Team winner;
        const char* title;
        // True expects exactly one more start of VICTORY_SOUND; false expects the defeat jingle to
        // become the current music within RunFramesUntil's limit of 5000.
        bool victorySound;
        NextScreen next;
    };

    const char* const SCORED_CAMPAIGN = "type=campaign\nname=Test Campaign Mission\nturns_for_max_speed_stars=5";
    const char* const SCORED_TUTORIAL = "type=tutorial\nname=Test Tutorial\ntutorial=data/missions/tutorial/01_first_steps.tut";
    const char* const TUTORIAL_WITHOUT_TEXT = "type=tutorial\nname=Test Tutorial";
    const char* const SCORED_VERSUS = "type=versus\nname=Test Versus";

    // Title and sound follow the winner, and the way out follows the kind of mission, except that
    // a won campaign goes to the score rather than the map.
    const EndCase END_CASES[] = {
        {"campaign won", SCORED_CAMPAIGN, true, Player::TYPE_CPU, TEAM_ALLIES, "Mission Complete!", true, SCORE},
        {"campaign lost", SCORED_CAMPAIGN, true, Player::TYPE_CPU, TEAM_AXIS, "Mission Failed", false, CAMPAIGN_MAP},
        {"tutorial won", SCORED_TUTORIAL, false, Player::TYPE_CPU, TEAM_ALLIES, "Tutorial Complete!", true, TUTORIAL_CHOOSER},
        {"tutorial lost", SCORED_TUTORIAL, false, Player::TYPE_CPU, TEAM_AXIS, "Tutorial Failed", false, TUTORIAL_CHOOSER},
        // The title asks for a tutorial text, the way out for the kind of
        // mission.
        {"tutorial without text", TUTORIAL_WITHOUT_TEXT, false, Player::TYPE_CPU, TEAM_AXIS, "Central Army Wins!",
         false, TUTORIAL_CHOOSER},
        {"versus won", SCORED_VERSUS, false, Player::TYPE_CPU, TEAM_ALLIES, "Allied Forces Win!", true, MAIN_MENU},
        {"versus lost", SCORED_VERSUS, false, Player::TYPE_CPU, TEAM_AXIS, "Central Army Wins!", false, MAIN_MENU},
        // Both sides sit at this computer: whoever wins, someone here won.
        {"hotseat won by the axis", SCORED_VERSUS, false, Player::TYPE_LOCAL_USER, TEAM_AXIS, "Central Army Wins!", true,
         MAIN_MENU},
        {"network match lost", SCORED_VERSUS, false, Player::TYPE_REMOTE_USER, TEAM_AXIS, "Central Army Wins!", false,
         MAIN_MENU},
        // No mission to read a tutorial text from: like any other match.
        {"editor match", "", false, Player::TYPE_CPU, TEAM_AXIS, "Central Army Wins!", false, MAIN_MENU},
    };

    // What the match asked to be heard, which the mixer may already have
    // played out in real time.
    int TimesStarted(const std::string& file)
    {
        return AudioSys::GetSingleton()->GetTimesStarted(file);
    }
}

// Each end on a fresh screen of its own, as a case of its own, so that the
// long list is shared out among the program's shares.
class MissionOverTest : public BattleMenusTest, public ::testing::WithParamInterface<EndCase>
{
};

TEST_P(MissionOverTest, TitleSoundAndNextScreenFollowTheMatchAndTheWinner)
{
    const EndCase& end = GetParam();
    CampaignProgress* campaign = end.campaign ? MakeCampaign({}) : nullptr;
    // Dereferencing missionLines tests its first character, so only the editor row's empty string
    // takes the bare-map branch.
    Game* game = *end.missionLines
                     ? StartMatch({end.missionLines, ""}, Player::TYPE_LOCAL_USER, end.axisType, false, nullptr,
                                  campaign)
                     : Game::CreateNewMap(14, 10);
    ASSERT_TRUE(game);
    // The count is read after EndMission and before ShowBattle, so a start caused by EndMission
    // itself is not counted, only one made once the battle screen handles the end.
    game->EndMission(end.winner);
    const int victorySoundsBefore = TimesStarted(VICTORY_SOUND);
    GameView* view = ShowBattle(game);

    // The assertion below fails if the view never reaches MissionOver.
    GameViewStates::MissionOver* over = RunUntilState<GameViewStates::MissionOver>(view);
    ASSERT_TRUE(over);
    // While the popup is up the match is not updated and the mouse pointer is shown, so Ok can be
    // clicked.
    EXPECT_FALSE(view->GetUpdateGame());
    EXPECT_TRUE(Gui::GetSingleton()->IsMousePointerVisible());
    EXPECT_EQ(end.title, PopupText(over));
    // One start for a heard victory, none otherwise: the hotseat row expects before+1 even though
    // the axis won.
    EXPECT_EQ(victorySoundsBefore + (end.victorySound ? 1 : 0), TimesStarted(VICTORY_SOUND));
    // A defeat is heard as music, so it is waited for over frames; a victory must not have
    // switched the music to the jingle.
    if (!end.victorySound)
        EXPECT_TRUE(mDriver.RunFramesUntil(
            [] { return AudioSys::GetSingleton()->GetCurrentMusicName() == DEFEAT_JINGLE; }, 5000));
    else
        EXPECT_NE(DEFEAT_JINGLE, AudioSys::GetSingleton()->GetCurrentMusicName());
    // Only the won-campaign row has SCORE, which gives the shot the name battle-mission-over-won.
    if (end.next == SCORE)
        Shoot(std::string("battle-mission-over-") + (end.winner == TEAM_ALLIES ? "won" : "lost"));

    // A single frame after Ok must be enough for the battle screen to be gone and the next screen
    // to be in place.
    AnswerPopup("Ok", over);
    mDriver.RunFrame();
    EXPECT_FALSE(FindScreen<GameView>());
    // Both hand-over counters are checked as 0 or 1 in every case, so a second hand-over or one to
    // the wrong place fails.
    EXPECT_EQ(end.next == TUTORIAL_CHOOSER ? 1 : 0, mHandOvers.tutorialChoosers);
    EXPECT_EQ(end.next == CAMPAIGN_MAP ? 1 : 0, mHandOvers.campaignMaps);
    // A lost campaign goes back to the map with the same progress object but no mission name and
    // no result, so nothing is scored.
    if (end.next == CAMPAIGN_MAP)
    {
        EXPECT_EQ(campaign, mHandOvers.progress);
        EXPECT_EQ("", mHandOvers.missionName);
        EXPECT_FALSE(mHandOvers.hasResult);
    }
    switch (end.next)
    {
    case MAIN_MENU: EXPECT_TRUE(FindScreen<MainMenuScreen>()); break;
    case TUTORIAL_CHOOSER: EXPECT_TRUE(FindScreen<ChooseVersusMapScreen>()); break;
    case CAMPAIGN_MAP: EXPECT_TRUE(FindScreen<CampaignView>()); break;
    case SCORE: EXPECT_TRUE(FindScreen<MissionScore>()); break;
    }
}

// ValuesIn makes one test per row; the name generator turns spaces into underscores because gtest
// parameter names may hold only letters, digits and underscores, so "campaign won" becomes
// campaign_won.
INSTANTIATE_TEST_SUITE_P(Ends, MissionOverTest, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 c = c == ' ' ? '_' : c;
                             return name;
                         });
