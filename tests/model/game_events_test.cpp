/*
 * Checks the game's event types: each type's fixed 32-bit type id, that constructor arguments come
 * back from the matching getters, that events carrying a path keep every tile of it, and that
 * events pushed on an EventQueue reach a listener intact. Helpers build a three-step path and
 * compare two paths tile by tile, and a Receiver subscribes to four event types and keeps what it
 * is handed. The queue test needs the Receiver subscribed before DispatchEvents runs, since only
 * event types with a listener are delivered.
 */
#include "game/game_events.h"

#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "event_system/event_type_id.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
    // Casts the id GlobalGetEventTypeId gives for E to uint32_t, so it compares with the unsigned
    // 32-bit literals of the table below without a sign or width mismatch.
    template <typename E>
    uint32_t TypeId()
    {
        return static_cast<uint32_t>(GlobalGetEventTypeId<E>());
    }

    // Starts at tile (3, 4) and mixes a straight step with the two lower diagonals, so a copy that
    // lost, reordered or altered a step fails ExpectSameTiles.
    Path ThreeStepPath()
    {
        Path path(3, 4);
        path.Extend(DIRECTION_RIGHT);
        path.Extend(DIRECTION_DOWN_RIGHT);
        path.Extend(DIRECTION_DOWN_LEFT);
        return path;
    }

    // The ASSERT on length ends the check before the loop could index past the shorter path.
    // Coordinates are compared at every index and directions only from index 1 on, as index 0
    // holds the starting tile with no step into it; the index is streamed into each failure
    // message.
    void ExpectSameTiles(const Path& actual, const Path& expected)
    {
        ASSERT_EQ(actual.GetPathLength(), expected.GetPathLength());
        for (int i = 0; i < expected.GetPathLength(); ++i)
        {
            EXPECT_EQ(actual.GetX(i), expected.GetX(i)) << i;
            EXPECT_EQ(actual.GetZ(i), expected.GetZ(i)) << i;
            if (i > 0)
            {
                EXPECT_EQ(actual.GetDirection(i), expected.GetDirection(i)) << i;
            }
        }
    }

    // Takes what the battle screen would take off the match's outgoing queue.
    class Receiver : public EventListener<Receiver>
    {
    public:
        explicit Receiver(EventQueue* queue)
        {
            ListenToEvent<GameEvent::UnitMoved>(this, queue);
            ListenToEvent<GameEvent::BattleResult>(this, queue);
            ListenToEvent<GameEvent::Dialog>(this, queue);
            ListenToEvent<GameEvent::TurnStarted>(this, queue);
        }

        void ReceiveEvent(const GameEvent::UnitMoved& event) { mMoves.push_back(event); }
        void ReceiveEvent(const GameEvent::BattleResult& event) { mBattles.push_back(event); }
        void ReceiveEvent(const GameEvent::Dialog& event) { mDialogs.push_back(event); }
        void ReceiveEvent(const GameEvent::TurnStarted&) { ++mTurnsStarted; }

        // Events are stored by value, so the checks after dispatch read the receiver's own copies
        // and not anything left on the queue; TurnStarted carries nothing checked here and is only
        // counted.
        std::vector<GameEvent::UnitMoved> mMoves;
        std::vector<GameEvent::BattleResult> mBattles;
        std::vector<GameEvent::Dialog> mDialogs;
        int mTurnsStarted = 0;
    };
}

// Pins each event type's id to a fixed value, so any change to how ids are derived, or to what
// they are derived from, fails the matching row; the name only labels the failure. EXPECT_EQ lets
// the loop go on, so every row is reported in one run.
TEST(GameEventTest, TypeIdsAreTheHashesOfTheQualifiedNames)
{
    struct Case
    {
        uint32_t actual, expected;
        const char* name;
    };
    const Case cases[] = {
        {TypeId<GameEvent::MissionReady>(), 0x2DFB96A5, "MissionReady"},
        {TypeId<GameEvent::TurnReady>(), 0xD00EB1D4, "TurnReady"},
        {TypeId<GameEvent::TurnStarted>(), 0x7A0E709E, "TurnStarted"},
        {TypeId<GameEvent::UnitRepaired>(), 0xF7EE0538, "UnitRepaired"},
        {TypeId<GameEvent::GotMoneyFromCities>(), 0x9EB3C2F9, "GotMoneyFromCities"},
        {TypeId<GameEvent::UnitCreated>(), 0x594B87C4, "UnitCreated"},
        {TypeId<GameEvent::UnitDestroyed>(), 0xD91AD767, "UnitDestroyed"},
        {TypeId<GameEvent::UnitMoved>(), 0x5C2586D1, "UnitMoved"},
        {TypeId<GameEvent::UnitDoneTurn>(), 0x6BB3BC59, "UnitDoneTurn"},
        {TypeId<GameEvent::UnitsMerged>(), 0x28F85A8B, "UnitsMerged"},
        {TypeId<GameEvent::UnitLoadedForTransport>(), 0xFCE0047B, "UnitLoadedForTransport"},
        {TypeId<GameEvent::UnitUnloadedFromTransport>(), 0x3ADC328D, "UnitUnloadedFromTransport"},
        {TypeId<GameEvent::BattleResult>(), 0x901B6741, "BattleResult"},
        {TypeId<GameEvent::MoveUndone>(), 0x75B9A4E8, "MoveUndone"},
        {TypeId<GameEvent::BuildingCaptureStart>(), 0x896F4C90, "BuildingCaptureStart"},
        {TypeId<GameEvent::BuildingCaptureEnd>(), 0x39F4CF1F, "BuildingCaptureEnd"},
        {TypeId<GameEvent::BuildingCaptured>(), 0xBB6911F4, "BuildingCaptured"},
        {TypeId<GameEvent::MissionOver>(), 0x4726AE20, "MissionOver"},
        {TypeId<GameEvent::Dialog>(), 0x8BB23E8A, "Dialog"},
        {TypeId<GameEvent::EndDialog>(), 0x35767585, "EndDialog"},
        {TypeId<GameEvent::CardPlayed>(), 0x9A701D53, "CardPlayed"},
        {TypeId<GameEvent::CardReceived>(), 0xE2599AB9, "CardReceived"},
        {TypeId<GameEvent::ScrollTo>(), 0x1019F0D4, "ScrollTo"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

// A default BattleResult names no units, holds GUN_NONE and has every health, damage, suppression
// and experience value at 0.
TEST(GameEventTest, DefaultBattleResultIsNoBattle)
{
    const GameEvent::BattleResult result;
    EXPECT_EQ(result.GetAttackerUnitId(), INVALID_UNIT_ID);
    EXPECT_EQ(result.GetDefenderUnitId(), INVALID_UNIT_ID);
    EXPECT_FALSE(result.WasCounterattack());
    EXPECT_FALSE(result.WasSurrounded());
    EXPECT_EQ(result.GetAttackerGun(), Unit::GUN_NONE);
    EXPECT_EQ(result.GetAttackerStartHealth(), 0);
    EXPECT_EQ(result.GetDefenderStartHealth(), 0);
    EXPECT_EQ(result.GetAttackerEndHealth(), 0);
    EXPECT_EQ(result.GetDefenderEndHealth(), 0);
    EXPECT_EQ(result.GetDefenderEndSuppression(), 0);
    EXPECT_EQ(result.GetAttackerDamageReceived(), 0);
    EXPECT_EQ(result.GetDefenderDamageReceived(), 0);
    EXPECT_EQ(result.GetAttackerEndExperience(), 0);
    EXPECT_EQ(result.GetDefenderEndExperience(), 0);
}

// The 21 arguments go, in order, to attacker and defender ids, the start and end health of each,
// two values not read back here (4 and 55), defender end suppression, the two approximate damage
// percents, the two damage amounts, the counterattack and surround flags, the surround tile (7,
// 5), the two end experiences and the two guns, the first of which is the attacker's.
TEST(GameEventTest, BattleResultKeepsEachFieldInItsPlace)
{
    // Every field a different value, so that a swapped pair shows.
    const GameEvent::BattleResult result(11, 12, 10, 9, 8, 3, 4, 55, 2, 21, 62, 2, 6, true, true, 7, 5, 4, 1,
                                         Unit::GUN_2, Unit::GUN_1);
    EXPECT_EQ(result.GetAttackerUnitId(), 11);
    EXPECT_EQ(result.GetDefenderUnitId(), 12);
    EXPECT_EQ(result.GetAttackerStartHealth(), 10);
    EXPECT_EQ(result.GetDefenderStartHealth(), 9);
    EXPECT_EQ(result.GetAttackerEndHealth(), 8);
    EXPECT_EQ(result.GetDefenderEndHealth(), 3);
    EXPECT_EQ(result.GetDefenderEndSuppression(), 2);
    EXPECT_EQ(result.GetApproxAttackerDamageReceivedPercent(), 21);
    EXPECT_EQ(result.GetApproxDefenderDamageReceivedPercent(), 62);
    EXPECT_EQ(result.GetAttackerDamageReceived(), 2);
    EXPECT_EQ(result.GetDefenderDamageReceived(), 6);
    EXPECT_TRUE(result.WasCounterattack());
    EXPECT_TRUE(result.WasSurrounded());
    int surroundX = 0;
    int surroundY = 0;
    result.GetSurroundPos(surroundX, surroundY);
    EXPECT_EQ(surroundX, 7);
    EXPECT_EQ(surroundY, 5);
    EXPECT_EQ(result.GetAttackerEndExperience(), 4);
    EXPECT_EQ(result.GetDefenderEndExperience(), 1);
    EXPECT_EQ(result.GetAttackerGun(), Unit::GUN_2);

    // Assigning into a default result must overwrite its fields; defender damage is read because 6
    // differs from the default 0.
    GameEvent::BattleResult assigned;
    assigned = result;
    EXPECT_EQ(assigned.GetDefenderDamageReceived(), 6);
}

// GetSurroundPos asserts mWasSurrounded, so calling it on a default result, which was not
// surrounded, must abort with that assertion text; EXPECT_DEATH runs the call in a child process
// and matches the message as a regular expression.
TEST(GameEventDeathTest, SurroundPositionNeedsASurround)
{
    const GameEvent::BattleResult result;
    int surroundX = 0;
    int surroundY = 0;
    EXPECT_DEATH(result.GetSurroundPos(surroundX, surroundY), "failed assertion `mWasSurrounded'");
}

// Each event that carries a path must hand back the same tiles after construction, and UnitMoved
// also after copy construction, with its id and ambush flag.
TEST(GameEventTest, PathEventsCopyTheWholePath)
{
    const Path path = ThreeStepPath();
    const GameEvent::UnitMoved moved(4, path, true);
    const GameEvent::UnitMoved copy(moved);
    EXPECT_EQ(copy.GetUnitId(), 4);
    EXPECT_TRUE(copy.GetAmbushed());
    ExpectSameTiles(copy.GetPath(), path);

    const GameEvent::UnitsMerged merged(1, 2, path);
    EXPECT_EQ(merged.GetFromUnitId(), 1);
    EXPECT_EQ(merged.GetToUnitId(), 2);
    ExpectSameTiles(merged.GetPath(), path);

    const GameEvent::UnitLoadedForTransport loaded(5, 6, path);
    EXPECT_EQ(loaded.GetFromUnitId(), 5);
    EXPECT_EQ(loaded.GetToUnitId(), 6);
    ExpectSameTiles(loaded.GetPath(), path);

    // Unloading is checked with a single step left from (4, 4), a shorter path than the three-step
    // one used above.
    Path step(4, 4);
    step.Extend(DIRECTION_LEFT);
    const GameEvent::UnitUnloadedFromTransport unloaded(7, 8, step);
    EXPECT_EQ(unloaded.GetUnitId(), 7);
    EXPECT_EQ(unloaded.GetFromUnitId(), 8);
    ExpectSameTiles(unloaded.GetPath(), step);
}

// One event of each small type is built with distinct numbers and each field that has a getter is
// read back; arguments without one, such as the 4 and 100 of GotMoneyFromCities, are passed but
// not checked.
TEST(GameEventTest, SmallEventsKeepTheirFields)
{
    const GameEvent::UnitRepaired repaired(3, 2, 40);
    EXPECT_EQ(repaired.GetUnitId(), 3);
    EXPECT_EQ(repaired.GetHealthGained(), 2);
    EXPECT_EQ(repaired.GetMoneyCost(), 40);

    EXPECT_EQ(GameEvent::GotMoneyFromCities(4, 100, 400).GetTotalMoney(), 400);
    EXPECT_EQ(GameEvent::UnitCreated(9).GetUnitId(), 9);
    EXPECT_EQ(GameEvent::UnitDestroyed(8).GetUnitId(), 8);

    const GameEvent::UnitDoneTurn done(6, false);
    EXPECT_EQ(done.GetUnitId(), 6);
    EXPECT_FALSE(done.IsDoneTurn());

    const GameEvent::MoveUndone undone(5, 2, 7);
    EXPECT_EQ(undone.GetUnitId(), 5);
    EXPECT_EQ(undone.GetTileX(), 2);
    EXPECT_EQ(undone.GetTileY(), 7);

    const GameEvent::BuildingCaptureStart start(3, 4, TEAM_AXIS);
    EXPECT_EQ(start.GetTileX(), 3);
    EXPECT_EQ(start.GetTileY(), 4);
    EXPECT_EQ(start.GetCapturingTeam(), TEAM_AXIS);

    const GameEvent::BuildingCaptureEnd end(6, 1);
    EXPECT_EQ(end.GetTileX(), 6);
    EXPECT_EQ(end.GetTileY(), 1);

    // Of the two team arguments only the second is read back, as the capturer: axis, though allies
    // is passed just before it.
    const GameEvent::BuildingCaptured captured(2, 5, TERRAIN_TYPE_CAPITAL_CITY, 12, 6, 20, TEAM_ALLIES, TEAM_AXIS);
    EXPECT_EQ(captured.GetTileX(), 2);
    EXPECT_EQ(captured.GetTileY(), 5);
    EXPECT_EQ(captured.GetNewHealth(), 6);
    EXPECT_EQ(captured.GetMaxHealth(), 20);
    EXPECT_EQ(captured.GetCapturer(), TEAM_AXIS);

    const GameEvent::MissionOver over(TEAM_ALLIES, 3, 2, 5, 14, 9, 4);
    EXPECT_EQ(over.GetWinner(), TEAM_ALLIES);
    EXPECT_EQ(over.GetSpeedStars(), 3);
    EXPECT_EQ(over.GetTechniqueStars(), 2);
    EXPECT_EQ(over.GetTotalStars(), 5);
    EXPECT_EQ(over.GetNumTurns(), 14);
    EXPECT_EQ(over.GetNumKills(), 9);
    EXPECT_EQ(over.GetNumLosses(), 4);

    EXPECT_EQ(GameEvent::CardPlayed(2).GetIndex(), 2);
    EXPECT_EQ(GameEvent::CardReceived(11).GetIndex(), 11);

    const GameEvent::ScrollTo scroll(8, 3);
    EXPECT_EQ(scroll.GetTileX(), 8);
    EXPECT_EQ(scroll.GetTileY(), 3);

    // A size of 1, the least C++ allows for any object, shows these two events hold at most one
    // byte of data.
    EXPECT_EQ(sizeof(GameEvent::MissionReady), 1u);
    EXPECT_EQ(sizeof(GameEvent::EndDialog), 1u);
}

// Five events of mixed types go on the queue before one DispatchEvents call, so this checks
// delivery to the matching ReceiveEvent overload and that the queue ends empty, the unheard
// ScrollTo included.
TEST(GameEventTest, EventsArriveIntactThroughTheEventQueue)
{
    // Static storage keeps both strings alive for the whole test, however the Dialog event holds
    // them; the last checks compare the getters against these arrays.
    static const char portrait[] = "general";
    static const char line[] = "Hold the bridge.";
    EventQueue queue;
    Receiver receiver(&queue);
    const Path path = ThreeStepPath();
    queue.AddEvent(GameEvent::TurnStarted());
    queue.AddEvent(GameEvent::UnitMoved(4, path, true));
    // Defender end health 4 and attacker gun GUN_1 are the values read back after dispatch; a
    // default-built result would give 0 and GUN_NONE instead, so they show the arguments survived
    // the queue.
    queue.AddEvent(GameEvent::BattleResult(1, 2, 10, 10, 7, 4, 3, 60, 3, 30, 60, 3, 6, true, false, 0, 0, 1, 0,
                                           Unit::GUN_1, Unit::GUN_2));
    queue.AddEvent(GameEvent::Dialog(portrait, line));
    queue.AddEvent(GameEvent::ScrollTo(1, 1)); // nobody listens: dropped
    queue.DispatchEvents(0);
    EXPECT_TRUE(queue.IsEmpty());

    EXPECT_EQ(receiver.mTurnsStarted, 1);
    // Each count is asserted before [0] is read, so an empty vector ends the test instead of being
    // indexed.
    ASSERT_EQ(receiver.mMoves.size(), 1u);
    EXPECT_EQ(receiver.mMoves[0].GetUnitId(), 4);
    EXPECT_TRUE(receiver.mMoves[0].GetAmbushed());
    ExpectSameTiles(receiver.mMoves[0].GetPath(), path);
    ASSERT_EQ(receiver.mBattles.size(), 1u);
    EXPECT_EQ(receiver.mBattles[0].GetDefenderEndHealth(), 4);
    EXPECT_EQ(receiver.mBattles[0].GetAttackerGun(), Unit::GUN_1);
    ASSERT_EQ(receiver.mDialogs.size(), 1u);
    EXPECT_EQ(receiver.mDialogs[0].GetPortrait(), portrait);
    EXPECT_EQ(receiver.mDialogs[0].GetDialog(), line);
}
