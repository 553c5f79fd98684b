#include "game/game.h"

#include "game/game_settings.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <cstdint>

namespace
{
    // Strengths are percentages of full health; anything beyond full health
    // destroys the unit all the same. No balanced table comes near this cap,
    // so it never changes a real battle, but it keeps every product below
    // within 64 bits whatever a tables file, a mission or a save holds.
    const int64_t MAX_STRENGTH = 1000000000;

    // A strength is never negative: terrain that takes away more than the
    // whole attack (a defence above 100 percent) leaves nothing, not a heal.
    int64_t CappedStrength(int64_t strength)
    {
        return Clamped<int64_t>(0, strength, MAX_STRENGTH);
    }

    // strength × percent / 100, truncating toward zero as every rule of the
    // battle does.
    int64_t ApplyPercent(int64_t strength, int64_t percent)
    {
        const int64_t cappedPercent = Clamped<int64_t>(-MAX_STRENGTH, percent, MAX_STRENGTH);
        return CappedStrength(CappedStrength(strength) * cappedPercent / 100);
    }

    // The damage multiplier is applied here rather than in the table lookup,
    // where a large table value times a large multiplier would overflow.
    int64_t TableDamage(const Unit* shooter, UnitType targetType, Unit::Gun gun)
    {
        const int64_t damage = Unit::GetDamage(shooter->GetUnitType(), targetType, gun, 1);
        return CappedStrength(damage * shooter->GetDamageMultiplier());
    }

    int HealthPercent(int64_t health)
    {
        return static_cast<int>(CappedStrength(health * 100 / Unit::GetMaxHealth()));
    }

    // Attacker experience adds 20 percent a point, defender experience takes
    // 14 percent a point away; each step is rounded down on its own.
    int64_t ApplyExperience(int64_t strength, int shooterExperience, int targetExperience)
    {
        strength = ApplyPercent(strength, 100 + static_cast<int64_t>(shooterExperience) * 100 / 5);
        return ApplyPercent(strength, 100 - static_cast<int64_t>(targetExperience) * 70 / 5);
    }

    const char* const FORTIFY_CARD_NAME = "Fortify";
}

int Game::GetExperienceDifficultyModified(const Unit* unit) const
{
    // Without the settings (a match run without the program around it) the
    // game plays at its standard difficulty. Network matches and tutorials
    // always do: both computers must decide each battle alike, and the
    // tutorials are written for one outcome.
    int difficulty = GameSettings::DIFFICULTY_NORMAL;
    if (const GameSettings* settings = GameSettings::GetSingleton())
        difficulty = settings->GetDifficulty();
    if (IsNetworkGame() || (mMissionInfo && !mMissionInfo->GetTutorialFileName().empty()))
        difficulty = GameSettings::DIFFICULTY_NORMAL;

    const int experience = unit->GetExperience();
    if (GetPlayer(unit->GetTeam())->GetType() != Player::TYPE_CPU)
        return difficulty == GameSettings::DIFFICULTY_EASY ? experience + 1 : experience;
    switch (difficulty)
    {
    case GameSettings::DIFFICULTY_HARD: return experience + 1;
    case GameSettings::DIFFICULTY_INSANE: return experience + 2;
    default: return experience;
    }
}

int Game::ConvertDamage(int damagePercent, bool predict) const
{
    ASSERT(damagePercent >= 0);
    ASSERT(Unit::GetMaxHealth() == 10);

    const int whole = damagePercent / 10;
    const int tenths = (damagePercent % 10) * 10;
    if (predict)
        return tenths >= 50 ? whole + 1 : whole;
    // One draw for every conversion, even a whole number, so that both
    // computers of a network match draw alike whatever the numbers.
    const int draw = RandomBetween(1, 100);
    return draw < tenths ? whole + 1 : whole;
}

GameEvent::BattleResult Game::DetermineBattleResult(const GameCommand::Attack& command, bool predict) const
{
    const Unit* attacker = GetUnit(command.GetAttackerUnitId());
    const Unit* defender = GetUnit(command.GetDefenderUnitId());
    ASSERT(attacker && defender);
    return DetermineBattleResult(attacker, defender, predict);
}

GameEvent::BattleResult Game::DetermineBattleResult(const Unit* attacker, const Unit* defender,
                                                    bool predict) const
{
    const int attackerHealth = attacker->GetHealth();
    const int defenderHealth = defender->GetHealth();
    const TerrainType attackerTerrain = mMap->GetTerrainType(attacker->GetTileX(), attacker->GetTileY());
    const TerrainType defenderTerrain = mMap->GetTerrainType(defender->GetTileX(), defender->GetTileY());
    const int attackerDefense = attacker->GetTerrainDefenseModifier(attackerTerrain);
    const int defenderDefense = defender->GetTerrainDefenseModifier(defenderTerrain);
    const int distance = mMap->GetDistance(attacker->GetTileX(), attacker->GetTileY(),
                                           defender->GetTileX(), defender->GetTileY());
    const Unit::Gun attackerGun = Unit::ChooseGun(attacker, defender->GetUnitType(), distance, false);
    ASSERT(attackerGun != Unit::GUN_NONE);
    const int attackerExperience = GetExperienceDifficultyModified(attacker);
    const int defenderExperience = GetExperienceDifficultyModified(defender);

    // "Fortify" shields its team only from attacks in the other team's turn.
    int64_t attackerDamage = TableDamage(attacker, defender->GetUnitType(), attackerGun);
    if (IsCardInPlay(defender->GetTeam(), FORTIFY_CARD_NAME) && mCurrentTeam != defender->GetTeam())
        attackerDamage = 0;

    const int attackerHealthPercent = HealthPercent(attackerHealth);
    const int initiative =
        Clamped(0, Unit::GetInitiative(attacker->GetUnitType(), defender->GetUnitType(), attackerGun), 100);

    int64_t attack = ApplyPercent(attackerDamage, attackerHealthPercent);
    attack = ApplyPercent(attack, 100 - static_cast<int64_t>(defenderDefense));
    attack = ApplyExperience(attack, attackerExperience, defenderExperience);
    const int rawAttack = static_cast<int>(attack);
    const int attackPoints = ConvertDamage(rawAttack, predict);

    const int defenderEndHealth = Max(0, defenderHealth - attackPoints);
    // The part of the attack that lands before the defender can answer.
    const int64_t pointsBeforeCounter = static_cast<int64_t>(attackPoints) * initiative / 100;
    const int defenderAtCounter = static_cast<int>(Max<int64_t>(0, defenderHealth - pointsBeforeCounter));

    const int64_t suppression = ApplyPercent(
        Unit::GetSuppression(attacker->GetUnitType(), defender->GetUnitType(), attackerGun), attackerHealthPercent);
    const int suppressionPoints = ConvertDamage(static_cast<int>(suppression), predict);
    const int64_t defenderSuppression = static_cast<int64_t>(defender->GetSuppression()) + suppressionPoints;

    bool wasCounterattack = false;
    Unit::Gun defenderGun = Unit::GUN_NONE;
    int rawCounter = 0;
    int counterPoints = 0;
    if (CanAttackUnit(defender, attacker, true))
    {
        wasCounterattack = true;
        defenderGun = Unit::ChooseGun(defender, attacker->GetUnitType(), distance, true);

        int64_t defenderDamage = TableDamage(defender, attacker->GetUnitType(), defenderGun);
        if (IsCardInPlay(attacker->GetTeam(), FORTIFY_CARD_NAME) && mCurrentTeam != attacker->GetTeam())
            defenderDamage = 0;

        // Suppression, this attack's included, silences part of the answer.
        const int64_t effectivePercent =
            Max<int64_t>(0, HealthPercent(defenderAtCounter) - defenderSuppression * 100 / Unit::GetMaxHealth());

        int64_t counter = ApplyPercent(defenderDamage, effectivePercent);
        counter = ApplyPercent(counter, 100 - static_cast<int64_t>(attackerDefense));
        counter = ApplyExperience(counter, defenderExperience, attackerExperience);
        rawCounter = static_cast<int>(counter);
        counterPoints = ConvertDamage(rawCounter, predict);
    }

    const int attackerEndHealth = Max(0, attackerHealth - counterPoints);
    const int defenderEndSuppression = static_cast<int>(Min<int64_t>(defenderEndHealth, defenderSuppression));

    // Experience is earned on the units' own values, not the modified ones.
    const int maxExperience = Unit::GetMaxExperience();
    int attackerEndExperience = attacker->GetExperience();
    if (defenderEndHealth == 0)
        attackerEndExperience = Min(attackerEndExperience + 1, maxExperience);
    int defenderEndExperience = defender->GetExperience();
    if (attackerEndHealth == 0)
        defenderEndExperience = Min(defenderEndExperience + 1, maxExperience);

    return GameEvent::BattleResult(attacker->GetUnitId(), defender->GetUnitId(), attackerHealth, defenderHealth,
                                   attackerEndHealth, defenderEndHealth, suppressionPoints, initiative,
                                   defenderEndSuppression, rawCounter, rawAttack, counterPoints, attackPoints,
                                   wasCounterattack, false, 0, 0, attackerEndExperience, defenderEndExperience,
                                   attackerGun, defenderGun);
}

// Applies the battle decided by the last accepted attack, once the battle
// screen has shown it.
void Game::DoBattleResult()
{
    ASSERT(mState == STATE_BATTLE_RESULT);
    mState = STATE_TURN_IN_PROGRESS;

    const UnitId attackerId = mBattleResult.GetAttackerUnitId();
    const UnitId defenderId = mBattleResult.GetDefenderUnitId();
    Unit* attacker = GetUnit(attackerId);
    Unit* defender = GetUnit(defenderId);
    ASSERT(attacker && defender);

    attacker->Damage(attacker->GetHealth() - mBattleResult.GetAttackerEndHealth());
    defender->Damage(defender->GetHealth() - mBattleResult.GetDefenderEndHealth());
    defender->SetSuppression(mBattleResult.GetDefenderEndSuppression());
    attacker->SetExperience(mBattleResult.GetAttackerEndExperience());
    defender->SetExperience(mBattleResult.GetDefenderEndExperience());
    // A gun without a limit fires whatever its count says; the count stops
    // at the bottom of its range, so that the unit can still be stored.
    if (mBattleResult.GetAttackerGun() == Unit::GUN_1)
        attacker->SetAmmoGun1(Max(MatchBounds::MIN_AMMO_COUNT, attacker->GetAmmoGun1() - 1));

    attacker->SetHasMovedThisTurn(true);
    attacker->SetHasAttackedThisTurn(true);
    attacker->SetIsDoneTurn(true);
    mOutgoingEventQueue->AddEvent(GameEvent::UnitDoneTurn(attackerId, true));

    const bool defenderDestroyed = defender->GetHealth() == 0;
    if (attacker->GetHealth() == 0)
        ReceiveEvent(GameCommand::DestroyUnit(attackerId, true));
    else
        CheckForCaptureStart(attacker->GetTileX(), attacker->GetTileY());
    // Both may fall. The attacker goes first: when each was the last of its
    // team, the defender's team is the first to win.
    if (defenderDestroyed)
        ReceiveEvent(GameCommand::DestroyUnit(defenderId, true));
}
