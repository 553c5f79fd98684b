#include "game/card_kinds.h"

#include "game/game.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/path.h"
#include "game/player.h"
#include "game/team.h"
#include "game/unit.h"
#include "utils/math.h"


namespace
{
    const int HEAL_AMOUNT = 5;
    const int RUST_DAMAGE = 2;
    const int MUD_MOVEMENT_RANGE = 1;
    const int DOUBLE_DAMAGE_MULTIPLIER = 2;
    const char* const MUD_CARD_NAME = "Mud";

    // Every unit of the match, carried ones included, in list order.
    template <typename Change>
    void ForEachUnit(Game& game, Change change)
    {
        for (int index = 0; index < game.GetUnitCount(); ++index)
            change(*game.GetUnitByIndex(index));
    }

    template <typename Change>
    void ForEachOwnUnit(Game& game, Change change)
    {
        const Team current = game.GetCurrentTeam();
        ForEachUnit(game, [&](Unit& unit) {
            if (unit.GetTeam() == current)
                change(unit);
        });
    }

    template <typename Change>
    void ForEachEnemyUnit(Game& game, Change change)
    {
        const Team current = game.GetCurrentTeam();
        ForEachUnit(game, [&](Unit& unit) {
            if (unit.GetTeam() != current)
                change(unit);
        });
    }

    bool IsGroundUnit(const Unit& unit)
    {
        return !unit.IsAir() && !unit.IsSea();
    }

    void Heal(Unit& unit)
    {
        unit.SetHealth(Min(unit.GetHealth() + HEAL_AMOUNT, Unit::GetMaxHealth()));
    }

    void AddMoney(Game& game, int amount)
    {
        Player* player = game.GetPlayer(game.GetCurrentTeam());
        player->SetMoney(MatchBounds::AddMoney(player->GetMoney(), amount));
    }
}

void PoisonGasCard::Execute(Game& game, bool apply)
{
    // Suppression as high as the health silences every counterattack; the
    // next turn set-up clears it like any other suppression.
    if (!apply)
        return;
    ForEachEnemyUnit(game, [](Unit& unit) {
        if (unit.IsFootSoldier())
            unit.SetSuppression(unit.GetHealth());
    });
}

void MudCard::Execute(Game& game, bool apply)
{
    ForEachEnemyUnit(game, [apply](Unit& unit) {
        if (!IsGroundUnit(unit))
            return;
        if (apply)
            unit.SetMovementRangeOverride(MUD_MOVEMENT_RANGE);
        else
            unit.ClearMovementRangeOverride();
    });
}

void RustCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    ForEachEnemyUnit(game, [](Unit& unit) {
        // Rust wears armour down but never destroys a tank.
        if (unit.GetUnitType() == UNIT_TYPE_TANK && unit.GetHealth() > 1)
            unit.SetHealth(Max(1, unit.GetHealth() - RUST_DAMAGE));
    });
}

void BlitzCard::Execute(Game& game, bool apply)
{
    if (apply)
    {
        ForEachOwnUnit(game, [](Unit& unit) {
            // A type that cannot move is not set moving, and no reach may
            // exceed what a path holds, or the unit could not be saved.
            const int baseRange = Unit::GetMovementRange(unit.GetUnitType());
            if (baseRange >= 1)
                unit.SetMovementRangeOverride(Min(baseRange, Path::MAX_PATH_LENGTH / 2) * 2);
        });
        return;
    }

    // The opponent's "Mud", played after this card, must still hold the
    // ground units through the turn that is starting.
    const bool stuckInMud = game.IsCardInPlay(GetOppositeTeam(game.GetCurrentTeam()), MUD_CARD_NAME);
    ForEachOwnUnit(game, [stuckInMud](Unit& unit) {
        if (stuckInMud && IsGroundUnit(unit))
            unit.SetMovementRangeOverride(MUD_MOVEMENT_RANGE);
        else
            unit.ClearMovementRangeOverride();
    });
}

void LiftFogCard::Execute(Game& game, bool apply)
{
    game.GetPlayer(game.GetCurrentTeam())->SetDisableFogOfWar(apply);
}

void MedicCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    ForEachOwnUnit(game, [](Unit& unit) {
        if (unit.IsFootSoldier())
            Heal(unit);
    });
}

void MechanicCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    ForEachOwnUnit(game, [](Unit& unit) {
        if (!unit.IsFootSoldier())
            Heal(unit);
    });
}

void Funds5000Card::Execute(Game& game, bool apply)
{
    if (apply)
        AddMoney(game, 5000);
}

void Funds10000Card::Execute(Game& game, bool apply)
{
    if (apply)
        AddMoney(game, 10000);
}

void DoubleDamageCard::Execute(Game& game, bool apply)
{
    ForEachOwnUnit(game, [apply](Unit& unit) {
        if (apply)
            unit.SetDamageMultiplier(DOUBLE_DAMAGE_MULTIPLIER);
        else
            unit.ClearDamageMultiplier();
    });
}

void ReinforcementsCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    // Rows, then columns: both computers of a network match play the card
    // themselves, and this order gives the new units the same ids on both.
    const Team current = game.GetCurrentTeam();
    const Map* map = game.GetMap();
    for (int tileY = 0; tileY < map->GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < map->GetTileCountX(); ++tileX)
        {
            if (map->GetOwner(tileX, tileY) == current && map->GetUnitId(tileX, tileY) == INVALID_UNIT_ID)
                game.ReceiveEvent(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, current, tileX, tileY));
        }
    }
}

void ReloadCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    ForEachOwnUnit(game, [](Unit& unit) {
        if (!unit.HasUnlimitedAmmoGun1())
            unit.SetAmmoGun1(unit.GetMaxAmmoGun1());
    });
}

void FortifyCard::Execute(Game&, bool)
{
    // The battle rules look for this card in play; it changes nothing itself.
}

void PlusOneExperienceCard::Execute(Game& game, bool apply)
{
    if (!apply)
        return;
    ForEachOwnUnit(game, [](Unit& unit) {
        unit.SetExperience(Min(unit.GetExperience() + 1, Unit::GetMaxExperience()));
    });
}
