#pragma once

#include "game/game_types.h"

#include <unordered_map>
#include <vector>

class Unit;

// The match's units by id. The rules and the computer opponent look units
// up by id far more often than they walk the list, so the lookup must not
// walk it. Ids count up from 0 and stay small in any real match: those are
// found in an array; a file or peer may name any id, which a table keeps.
class UnitIndex
{
public:
    // Of two units with one id the first added is found (a match whose
    // block repeats an id does not load).
    void Add(Unit* unit);
    void Remove(const Unit* unit);
    // Null when no unit has the id.
    Unit* Find(UnitId unitId) const;

private:
    // Ids below this are kept in the array.
    static constexpr UnitId SMALL_ID_LIMIT = 1 << 16;

    std::vector<Unit*> mSmallIds;
    std::unordered_map<UnitId, Unit*> mLargeIds;
};
