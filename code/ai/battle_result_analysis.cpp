/*
 * Values a predicted battle in money: each side's health loss times the cost of its own unit type.
 * For example, a defender going from 10 to 6 health with a cost of 100 counts as 400 dealt.
 */
#include "ai/battle_result_analysis.h"

#include "game/game_events.h"
#include "game/unit.h"

// A gain in health would give a negative value.
BattleResultAnalysis::BattleResultAnalysis(const GameEvent::BattleResult& result, UnitType attackerType,
                                           UnitType defenderType, TerrainType defenderTerrainType,
                                           Team defenderTerrainOwner)
    : mMoneyDamageDealt((result.GetDefenderStartHealth() - result.GetDefenderEndHealth()) *
                        Unit::GetCost(defenderType)),
      mMoneyDamageTaken((result.GetAttackerStartHealth() - result.GetAttackerEndHealth()) *
                        Unit::GetCost(attackerType)),
      mDefenderUnitType(defenderType),
      mDefenderTerrainType(defenderTerrainType),
      mDefenderTerrainOwner(defenderTerrainOwner)
{
}
