#pragma once

#include "game/game_events.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/states/screen_hand_over.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "support/screen/gui_driver.h"
#include "support/screen/screen_test.h"
#include "support/screen/widget_search.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CampaignProgress;
class Deck;
class Game;
class MatchBuilder;

// What a battle handed over to the screens after it, as a test sees it.
struct HandOverLog : public ScreenHandOver::Watcher
{
    void TutorialChooserOpened() override { ++tutorialChoosers; }
    void CampaignMapOpened(CampaignProgress* campaign, const std::string& name,
                           const GameEvent::MissionOver* result) override
    {
        ++campaignMaps;
        progress = campaign;
        missionName = name;
        hasResult = result != nullptr;
        backdropShown = Gui::GetSingleton()->GetMenuScene() != nullptr;
        if (result)
            this->result = std::make_unique<GameEvent::MissionOver>(*result);
    }

    int tutorialChoosers = 0;
    int campaignMaps = 0;
    CampaignProgress* progress = nullptr;
    std::string missionName;
    bool hasResult = false;
    // Whether a menu backdrop was still up as the map took over.
    bool backdropShown = false;
    std::unique_ptr<GameEvent::MissionOver> result;
};

// A mission of the tests: its description lines (the map and the script
// are the fixture's) and its script.
struct TestMission
{
    std::string lines;
    std::string script;
};

// The battle screen's menus and windows in the test's own process, in a
// scratch folder of the program's own with the built content linked under
// data/ (the savegames folder emptied for each test, the missions folder a
// real one, so that the editor can write to it), driven frame by frame
// with real input. Matches are laid out on the tests' board (BoardMatch).
class BattleMenusTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The tests' board: 14 x 10, the allies' twelve cities along the top
    // left, both capitals, a factory, airport and seaport each, and a few
    // units of each side (a truck carrying an infantry among the allies').
    static MatchBuilder BoardMatch();

    // The mission's description, written beside the board's map file.
    std::unique_ptr<MissionInfo> WriteMission(const TestMission& mission);
    // Starts the mission on the board as a mission's map file starts it:
    // money from the mission, fog from the options (versus) or the mission.
    // The allies' deck is given or empty; the campaign, when given, stays
    // the fixture's until a hand-over passes it on.
    Game* StartMatch(const TestMission& mission, Player::Type alliesType, Player::Type axisType,
                     bool fogOfWar = false, Deck* alliesDeck = nullptr, CampaignProgress* campaign = nullptr);
    Game* StartMatch(const MatchBuilder& board, const TestMission& mission, Player::Type alliesType,
                     Player::Type axisType, bool fogOfWar = false, Deck* alliesDeck = nullptr,
                     CampaignProgress* campaign = nullptr);
    // The board as a save game holds a match: where the builder's turn
    // stands, with no decks and no money.
    Game* LoadMatch(const MatchBuilder& board, const TestMission& mission, CampaignProgress* campaign = nullptr);
    // A campaign of the commander "Tester" bound to
    // data/savegames/campaign/game-0.sav, owning the named cards, all in
    // its deck; freed at the end of the test.
    CampaignProgress* MakeCampaign(const std::vector<std::string>& cards);
    // A deck of the named cards, all available.
    static Deck* MakeDeck(const std::vector<std::string>& cards);

    // The battle screen on the GUI, owning the match.
    GameView* ShowBattle(Game* game);
    // Runs frames until the battle screen's current state is of that type
    // and no other is queued (the deadline only ends a wait gone wrong).
    template <typename T>
    T* RunUntilState(GameView* view, int timeoutMs = 120000);

    // Saves the screen once every battle screen's opening wipe is over, so
    // that the shot shows what the test looks at.
    Picture Shoot(const std::string& name);

    // The working folder's path of a relative name.
    std::string PathOf(const std::string& relative) const;
    // Clicks the answer of the one popup shown.
    void AnswerPopup(const std::string& answer, const GroupWidget* inside = nullptr);

    GuiDriver mDriver;
    HandOverLog mHandOvers;
    CampaignProgress* mCampaign = nullptr;
};

template <typename T>
T* BattleMenusTest::RunUntilState(GameView* view, int timeoutMs)
{
    T* state = nullptr;
    mDriver.RunFramesUntil(
        [&] {
            // Settled: no other state is waiting to replace it.
            state = dynamic_cast<T*>(view->GetState());
            return state != nullptr && !view->IsStateQueued();
        },
        timeoutMs);
    return state;
}
