#pragma once

#include "game/unit.h"

#include <map>
#include <memory>

// Stands in for the match where units look each other up: it owns the units
// added to it and finds them by id.
class UnitRoster : public UnitLookup
{
public:
    Unit* GetUnit(UnitId unitId) override
    {
        auto found = mUnits.find(unitId);
        return found == mUnits.end() ? nullptr : found->second.get();
    }

    Unit* Add(UnitId unitId, UnitType type, Team team, int tileX, int tileY)
    {
        std::unique_ptr<Unit>& slot = mUnits[unitId];
        slot.reset(new Unit(this, unitId, type, team, tileX, tileY));
        return slot.get();
    }

private:
    std::map<UnitId, std::unique_ptr<Unit>> mUnits;
};
