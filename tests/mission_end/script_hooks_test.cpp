/*
 * Exercises the calls a mission script makes on a running match: dialogs and camera scrolls, a
 * change of turn limit, and card gifts. Each test loads an 8 x 8 board with one infantry per side,
 * the user against the computer. It settles the start, so later Settle calls return only the lines
 * the test itself caused. The card tests also build the card factory singleton from the card list
 * and destroy it afterwards.
 */
#include "support/game_event_log.h"
#include "support/match_builder.h"

#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
    typedef std::vector<std::string> Lines;

    class ScriptHooksTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            mBoard.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 2);
            mBoard.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 5, 5);
        }

        // A non-null campaign makes the mission a campaign one, and only then can card gifts land.
        // Settling here drops MissionReady and TurnReady from what the tests compare.
        void Start(CampaignProgress* campaignProgress)
        {
            TestMissionValues mission;
            mission.mType = campaignProgress ? "campaign" : "versus";
            mission.mTurnLimit = 12;
            mGame = mBoard.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_CPU, mission, TestStatsValues(),
                                 campaignProgress);
            ASSERT_TRUE(mGame);
            mLog.reset(new GameEventLog(*mGame));
            Settle(*mGame, *mLog);
        }

        MatchBuilder mBoard{8, 8};
        std::unique_ptr<Game> mGame;
        std::unique_ptr<GameEventLog> mLog;
    };

    class CardTextsTest : public ScriptHooksTest
    {
    protected:
        void SetUp() override
        {
            ScriptHooksTest::SetUp();
            // An ASSERT in SetUp skips the test body when the card list fails to load.
            ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
        }

        void TearDown() override { CardFactory::DestroySingleton(); }
    };
}

TEST_F(ScriptHooksTest, DialogsAndCameraAreQueuedForTheBattleScreen)
{
    Start(nullptr);
    const std::string portrait = "general";
    const std::string line = "Hold the bridge.";

    mGame->AddDialog(GameEvent::Dialog(portrait.c_str(), line.c_str()));
    mGame->EndDialog();
    mGame->ScrollTo(4, 3);

    EXPECT_EQ(Settle(*mGame, *mLog), Lines({"Dialog general Hold the bridge.", "EndDialog", "ScrollTo 4 3"}));
}

TEST_F(ScriptHooksTest, TurnLimitChangesTheMatchsOwnMissionCopy)
{
    Start(nullptr);
    mGame->SetTurnLimit(3);
    EXPECT_EQ(mGame->GetMissionInfo()->GetTurnLimit(), 3);
    mGame->SetTurnLimit(0);
    EXPECT_EQ(mGame->GetMissionInfo()->GetTurnLimit(), 0);
}

TEST_F(CardTextsTest, CampaignReceivesAKnownCardAtTheEndOfItsList)
{
    CampaignProgress campaign("Tester", "unused.sav");
    const int cardsBefore = campaign.GetCardCount();
    Start(&campaign);

    // Each gift is appended in call order, and its CardReceived line names the index it lands at:
    // with N cards before, Mud gets N and Rust gets N + 1.
    mGame->GiveCard("Mud");
    mGame->GiveCard("Rust");

    EXPECT_EQ(Settle(*mGame, *mLog),
              Lines({"CardReceived " + std::to_string(cardsBefore), "CardReceived " + std::to_string(cardsBefore + 1)}));
    ASSERT_EQ(campaign.GetCardCount(), cardsBefore + 2);
    EXPECT_EQ(campaign.GetCard(cardsBefore)->GetName(), "Mud");
    EXPECT_EQ(campaign.GetCard(cardsBefore + 1)->GetName(), "Rust");
}

TEST_F(CardTextsTest, UnknownCardOrNoCampaignGivesNothing)
{
    CampaignProgress campaign("Tester", "unused.sav");
    const int cardsBefore = campaign.GetCardCount();
    Start(&campaign);
    // Names match exactly: a lower-case name, a trailing space, an empty name and an unknown name
    // each add no card and log no line.
    for (const char* name : {"mud", "Mud ", "", "No Such Card"})
        mGame->GiveCard(name);
    EXPECT_EQ(Settle(*mGame, *mLog), Lines());
    EXPECT_EQ(campaign.GetCardCount(), cardsBefore);
}

TEST_F(CardTextsTest, VersusMatchGetsNoCard)
{
    Start(nullptr);
    mGame->GiveCard("Mud");
    EXPECT_EQ(Settle(*mGame, *mLog), Lines());
}
