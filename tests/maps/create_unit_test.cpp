/*
 * Tests that create commands sent to a fresh 6-by-5 match place units on their tiles and hand out
 * unit ids in order. The fixture subscribes to UnitCreated events on the match's outgoing queue
 * and collects the announced ids in mCreated, so each test can compare them with the match's unit
 * list and map. Apply queues a command, flushes it, then updates the match until that queue is
 * empty. SetUp loads the game tables before making the match, and TearDown frees the match before
 * the tables.
 */
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

// Placing units through the match's create command, as the map tool and the
// editor do.
namespace
{
    class CreateUnitTest : public EventListener<CreateUnitTest>, public testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
            mGame.reset(Game::CreateNewMap(6, 5));
            // Subscribing needs the match to exist, since the events come from its queue; every
            // UnitCreated event then reaches ReceiveEvent.
            ListenToEvent<GameEvent::UnitCreated>(this, mGame->GetOutgoingEventQueue());
        }

        void TearDown() override
        {
            // The match goes first so that it never outlives the tables it was built with.
            mGame.reset();
            GameTables::DestroySingleton();
        }

        void Apply(const GameCommand::CreateUnit& command)
        {
            mGame->AddCommand(command);
            mGame->FlushCommands();
            // Updating until the outgoing queue drains delivers every event before the test
            // inspects mCreated; a single update could leave ids undelivered.
            while (!mGame->GetOutgoingEventQueue()->IsEmpty())
            {
                mGame->Update(true);
            }
        }

    public:
        void ReceiveEvent(const GameEvent::UnitCreated& event) { mCreated.push_back(event.GetUnitId()); }

    protected:
        std::unique_ptr<Game> mGame;
        std::vector<UnitId> mCreated;
    };
}

TEST_F(CreateUnitTest, UnitsGetTheNextIdsAndStandOnTheirTiles)
{
    // Ids follow command order: the tank at (2,3) gets 0 and the infantry at (4,1) gets 1.
    Apply(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_AXIS, 2, 3));
    Apply(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 1));

    ASSERT_EQ(2, mGame->GetUnitCount());
    const Unit* tank = mGame->GetUnit(2, 3);
    ASSERT_TRUE(tank);
    EXPECT_EQ(0, tank->GetUnitId());
    EXPECT_EQ(UNIT_TYPE_TANK, tank->GetUnitType());
    EXPECT_EQ(TEAM_AXIS, tank->GetTeam());
    EXPECT_EQ(2, tank->GetTileX());
    EXPECT_EQ(3, tank->GetTileY());
    // The map tile records the id of the unit standing on it, as well as the unit recording its
    // tile.
    EXPECT_EQ(0, mGame->GetMap()->GetUnitId(2, 3));
    EXPECT_EQ(1, mGame->GetMap()->GetUnitId(4, 1));
    EXPECT_EQ((std::vector<UnitId>{0, 1}), mCreated);
}

TEST_F(CreateUnitTest, CommandsOffTheMapOrWithUnknownTypesOrTeamsAreIgnored)
{
    // The map is 6 wide and 5 tall, so x of -1 or 6 and y of -1 or 5 each lie one step past an
    // edge; the rest use type or team values outside the named ones, or TEAM_NOBODY.
    const GameCommand::CreateUnit ignored[] = {
        GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, -1, 2),
        GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 6, 2),
        GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, -1),
        GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 5),
        GameCommand::CreateUnit(static_cast<UnitType>(-1), TEAM_ALLIES, 2, 2),
        GameCommand::CreateUnit(UNIT_TYPE_COUNT, TEAM_ALLIES, 2, 2),
        GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_NOBODY, 2, 2),
        GameCommand::CreateUnit(UNIT_TYPE_TANK, static_cast<Team>(-1), 2, 2),
    };
    for (const GameCommand::CreateUnit& command : ignored)
    {
        Apply(command);
    }
    EXPECT_EQ(0, mGame->GetUnitCount());
    EXPECT_TRUE(mCreated.empty());

    // The ids of ignored commands are not used up.
    Apply(GameCommand::CreateUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 2, 2));
    // After eight refused commands the first valid one still gets id 0.
    EXPECT_EQ((std::vector<UnitId>{0}), mCreated);
}
