#pragma once

#include "game/game_types.h"

namespace GameEvent
{
    class BattleResult;
}

// What one predicted battle is worth to the attacker: the money value of the
// health each side would lose, and where the defender stands.
class BattleResultAnalysis
{
public:
    BattleResultAnalysis(const GameEvent::BattleResult& result, UnitType attackerType, UnitType defenderType,
                         TerrainType defenderTerrainType, Team defenderTerrainOwner);

    // Damage dealt less damage taken, in money.
    int GetMoneyDamageDiff() const { return mMoneyDamageDealt - mMoneyDamageTaken; }
    UnitType GetDefenderUnitType() const { return mDefenderUnitType; }
    TerrainType GetDefenderTerrainType() const { return mDefenderTerrainType; }
    Team GetDefenderTerrainOwner() const { return mDefenderTerrainOwner; }

private:
    int mMoneyDamageDealt;
    int mMoneyDamageTaken;
    UnitType mDefenderUnitType;
    TerrainType mDefenderTerrainType;
    Team mDefenderTerrainOwner;
};
