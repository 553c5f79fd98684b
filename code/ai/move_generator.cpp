#include "ai/move_generator.h"

#include "game/game.h"
#include "game/map.h"
#include "game/team.h"
#include "game/tile_list.h"
#include "game/unit.h"
#include "utils/math.h"

void MoveGenerator::DetermineAllPossibleMoves(const Unit* unit, std::vector<AiMove>& moves) const
{
    moves.clear();
    moves.push_back(AiMove());
    AddAttacksFromWhereItStands(unit, moves);
    AddMovesWithAttacks(unit, moves);
    if (unit->GetUnitType() == UNIT_TYPE_INFANTRY)
        AddReinforcementOfEnemyCapital(unit, moves);
}

void MoveGenerator::DetermineAllPossibleStayPutAndRangedAttackMoves(const Unit* unit,
                                                                   std::vector<AiMove>& moves) const
{
    moves.clear();
    if (unit->GetMaxAttackRange() < 2)
        return;
    AddAttacksFromWhereItStands(unit, moves);
}

void MoveGenerator::AddAttacksFromWhereItStands(const Unit* unit, std::vector<AiMove>& moves) const
{
    const Map* map = mGame->GetMap();
    const int maxAttackRange = unit->GetMaxAttackRange();
    // Most units have no enemy in range: the tiles around spare them the
    // walk over every unit of the match, which gives the attacks in the
    // match's order.
    if (!IsEnemyWithin(unit, maxAttackRange))
        return;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        // Only enemies can be attacked, and no gun reaches beyond the largest
        // range: the others are passed over before the full check.
        if (other->GetTeam() == unit->GetTeam() || other->IsInTransport() ||
            map->GetDistance(unit->GetTileX(), unit->GetTileY(), other->GetTileX(), other->GetTileY()) > maxAttackRange)
            continue;
        const GameCommand::Attack attack(unit->GetUnitId(), other->GetUnitId());
        if (mGame->CanAttackUnit(attack, false))
            moves.push_back(AiMove(attack));
    }
}

bool MoveGenerator::IsEnemyWithin(const Unit* unit, int distance) const
{
    const Map* map = mGame->GetMap();
    const int unitX = unit->GetTileX();
    const int unitY = unit->GetTileY();
    // A carried unit stands on no tile, and can be attacked by nobody.
    for (int tileY = unitY - distance; tileY <= unitY + distance; ++tileY)
    {
        for (int tileX = unitX - distance - 1; tileX <= unitX + distance + 1; ++tileX)
        {
            const Unit* other = mGame->GetUnit(map->GetUnitId(tileX, tileY));
            if (other && other->GetTeam() != unit->GetTeam() &&
                map->GetDistance(unitX, unitY, tileX, tileY) <= distance)
                return true;
        }
    }
    return false;
}

void MoveGenerator::AddMovesWithAttacks(const Unit* unit, std::vector<AiMove>& moves) const
{
    TileList tiles;
    mGame->GetListOfTilesThatUnitCanMoveTo(unit, tiles, nullptr);
    const Map* map = mGame->GetMap();
    const int maxAttackRange = unit->GetMaxAttackRange();
    if (maxAttackRange != 1)
    {
        for (const Tile& tile : tiles)
            moves.push_back(AiMove(GameCommand::MoveUnit(unit->GetUnitId(), tile.x, tile.y)));
        return;
    }

    // Only enemies next to a tile can be hit from it, so only those next to
    // some reachable tile are looked at, in the match's order.
    int farthest = 0;
    for (const Tile& tile : tiles)
        farthest = Max(farthest, map->GetDistance(unit->GetTileX(), unit->GetTileY(), tile.x, tile.y));
    std::vector<const Unit*> enemies;
    for (int index = 0; index < mGame->GetUnitCount(); ++index)
    {
        const Unit* other = mGame->GetUnitByIndex(index);
        if (!other->IsInTransport() && other->GetTeam() != unit->GetTeam() &&
            map->GetDistance(unit->GetTileX(), unit->GetTileY(), other->GetTileX(), other->GetTileY()) <=
                farthest + maxAttackRange)
            enemies.push_back(other);
    }

    // The copy stands in for the unit on each tile it could fire from.
    Unit copy(*unit);
    for (const Tile& tile : tiles)
    {
        const GameCommand::MoveUnit move(unit->GetUnitId(), tile.x, tile.y);
        moves.push_back(AiMove(move));
        copy.SetTileX(tile.x);
        copy.SetTileY(tile.y);
        for (const Unit* other : enemies)
        {
            if (map->GetDistance(tile.x, tile.y, other->GetTileX(), other->GetTileY()) > maxAttackRange)
                continue;
            if (mGame->CanUnitAttack(&copy, other))
                moves.push_back(AiMove(move, GameCommand::Attack(unit->GetUnitId(), other->GetUnitId())));
        }
    }
}

void MoveGenerator::AddReinforcementOfEnemyCapital(const Unit* unit, std::vector<AiMove>& moves) const
{
    const Map* map = mGame->GetMap();
    const Team enemyTeam = GetOppositeTeam(unit->GetTeam());
    for (int y = 0; y < map->GetTileCountY(); ++y)
    {
        for (int x = 0; x < map->GetTileCountX(); ++x)
        {
            if (map->GetTerrainType(x, y) != TERRAIN_TYPE_CAPITAL_CITY || map->GetOwner(x, y) != enemyTeam)
                continue;
            // Only the first enemy capital counts, taken or not.
            const Unit* holder = mGame->GetUnit(map->GetUnitId(x, y));
            if (holder && holder->GetHealth() < Unit::GetMaxHealth() &&
                mGame->CanMergeUnits(GameCommand::MergeUnits(unit->GetUnitId(), holder->GetUnitId()), nullptr))
                moves.push_back(AiMove(GameCommand::MoveUnit(unit->GetUnitId(), x, y)));
            return;
        }
    }
}
