#pragma once

#include "ai/ai_move.h"

#include <vector>

class Game;
class Unit;

// Lists what one unit of the computer opponent could do now, in a fixed
// order, so that of equally good moves the same one is always chosen.
class MoveGenerator
{
public:
    explicit MoveGenerator(const Game* game) : mGame(game) {}

    // Staying put first, then firing from where it stands, then every tile
    // it can reach, each followed by the attacks from there of a unit that
    // fires only at neighbours, and for infantry the merge that reinforces
    // an own unit on the enemy capital. Never empty.
    void DetermineAllPossibleMoves(const Unit* unit, std::vector<AiMove>& moves) const;
    // The shots of a ranged unit from where it stands; no stay move.
    void DetermineAllPossibleStayPutAndRangedAttackMoves(const Unit* unit, std::vector<AiMove>& moves) const;

private:
    void AddAttacksFromWhereItStands(const Unit* unit, std::vector<AiMove>& moves) const;
    // Whether an enemy stands on a tile within the distance of the unit.
    bool IsEnemyWithin(const Unit* unit, int distance) const;
    void AddMovesWithAttacks(const Unit* unit, std::vector<AiMove>& moves) const;
    void AddReinforcementOfEnemyCapital(const Unit* unit, std::vector<AiMove>& moves) const;

    const Game* mGame;
};
