/*
 * Supplies BattleResult's two constructors and its surround-position getter, and checks at compile
 * time that each listed event record is trivially copyable. The default constructor gives a record
 * that names no units. The full constructor fills every field from its arguments. GetSurroundPos
 * is meant to be read only after WasSurrounded() has returned true.
 */
#include "game/game_events.h"

#include "utils/assert.h"

#include <type_traits>

namespace GameEvent
{
    // An empty result: both ids are INVALID_UNIT_ID, every health, count and tile value is 0, both
    // flags are false and both guns are GUN_NONE, so no member is ever read uninitialised.
    BattleResult::BattleResult()
        : mAttackerUnitId(INVALID_UNIT_ID),
          mDefenderUnitId(INVALID_UNIT_ID),
          mAttackerStartHealth(0),
          mDefenderStartHealth(0),
          mAttackerEndHealth(0),
          mDefenderEndHealth(0),
          mDefenderSuppressionDealt(0),
          mAttackerInitiative(0),
          mDefenderEndSuppression(0),
          mApproxAttackerDamageReceivedPercent(0),
          mApproxDefenderDamageReceivedPercent(0),
          mAttackerDamageReceived(0),
          mDefenderDamageReceived(0),
          mWasCounterattack(false),
          mWasSurrounded(false),
          mSurroundX(0),
          mSurroundY(0),
          mAttackerEndExperience(0),
          mDefenderEndExperience(0),
          mAttackerGun(Unit::GUN_NONE),
          mDefenderGun(Unit::GUN_NONE)
    {
    }

    // Each argument goes to the member of the same name, with no checks or derived values; the
    // list follows the header's declaration order, which is the order the members are actually
    // initialised in.
    BattleResult::BattleResult(UnitId attackerUnitId, UnitId defenderUnitId,
                               int attackerStartHealth, int defenderStartHealth,
                               int attackerEndHealth, int defenderEndHealth,
                               int defenderSuppressionDealt, int attackerInitiative,
                               int defenderEndSuppression,
                               int approxAttackerDamageReceivedPercent, int approxDefenderDamageReceivedPercent,
                               int attackerDamageReceived, int defenderDamageReceived,
                               bool wasCounterattack, bool wasSurrounded, int surroundX, int surroundY,
                               int attackerEndExperience, int defenderEndExperience,
                               Unit::Gun attackerGun, Unit::Gun defenderGun)
        : mAttackerUnitId(attackerUnitId),
          mDefenderUnitId(defenderUnitId),
          mAttackerStartHealth(attackerStartHealth),
          mDefenderStartHealth(defenderStartHealth),
          mAttackerEndHealth(attackerEndHealth),
          mDefenderEndHealth(defenderEndHealth),
          mDefenderSuppressionDealt(defenderSuppressionDealt),
          mAttackerInitiative(attackerInitiative),
          mDefenderEndSuppression(defenderEndSuppression),
          mApproxAttackerDamageReceivedPercent(approxAttackerDamageReceivedPercent),
          mApproxDefenderDamageReceivedPercent(approxDefenderDamageReceivedPercent),
          mAttackerDamageReceived(attackerDamageReceived),
          mDefenderDamageReceived(defenderDamageReceived),
          mWasCounterattack(wasCounterattack),
          mWasSurrounded(wasSurrounded),
          mSurroundX(surroundX),
          mSurroundY(surroundY),
          mAttackerEndExperience(attackerEndExperience),
          mDefenderEndExperience(defenderEndExperience),
          mAttackerGun(attackerGun),
          mDefenderGun(defenderGun)
    {
    }

    void BattleResult::GetSurroundPos(int& surroundX, int& surroundY) const
    {
        // Only a surrounded battle stores a meaningful tile, while the default record keeps 0,0,
        // itself a real tile coordinate, so ASSERT flags reads that skipped WasSurrounded().
        ASSERT(mWasSurrounded);
        surroundX = mSurroundX;
        surroundY = mSurroundY;
    }

    // The event queue copies records byte for byte.
    template <typename... Events>
    constexpr bool AllTriviallyCopyable()
    {
        // A C++17 fold over &&, true only when every listed type is trivially copyable; for
        // example, one record holding a std::string makes it false, and an empty list gives true.
        return (std::is_trivially_copyable<Events>::value && ...);
    }
    // The list is written by hand, so a new GameEvent record is checked only once it is added
    // here. UnitMoved, UnitsMerged and the transport events hold a Path by value, so Path must
    // stay trivially copyable too; Dialog passes because copying it copies only its two pointers.
    static_assert(AllTriviallyCopyable<MissionReady, TurnReady, TurnStarted, UnitRepaired, GotMoneyFromCities,
                                       UnitCreated, UnitDestroyed, UnitMoved, UnitDoneTurn, UnitsMerged,
                                       UnitLoadedForTransport, UnitUnloadedFromTransport, BattleResult,
                                       MoveUndone, BuildingCaptureStart, BuildingCaptureEnd, BuildingCaptured,
                                       MissionOver, Dialog, EndDialog, CardPlayed, CardReceived, ScrollTo>(),
                  "game events travel through the event queue byte for byte");
}
