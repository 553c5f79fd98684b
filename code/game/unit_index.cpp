/*
 * Keeps units reachable by id in two stores: ids from 0 up to SMALL_ID_LIMIT index a vector that
 * grows to the highest such id added, and every other id, negative ones included, goes in a hash
 * map. Add, Remove and Find apply the same range test, so a unit is always sought in the store it
 * was put in.
 */
#include "game/unit_index.h"

#include "game/unit.h"

void UnitIndex::Add(Unit* unit)
{
    const UnitId unitId = unit->GetUnitId();
    if (unitId >= 0 && unitId < SMALL_ID_LIMIT)
    {
        if (static_cast<size_t>(unitId) >= mSmallIds.size())
            mSmallIds.resize(static_cast<size_t>(unitId) + 1, nullptr);
        // Only an empty slot is filled, so a second unit with a taken id is ignored and the first
        // stays found.
        if (!mSmallIds[static_cast<size_t>(unitId)])
            mSmallIds[static_cast<size_t>(unitId)] = unit;
        return;
    }
    // emplace also leaves an existing key untouched, so large ids keep the same first-added rule.
    mLargeIds.emplace(unitId, unit);
}

void UnitIndex::Remove(const Unit* unit)
{
    const UnitId unitId = unit->GetUnitId();
    if (unitId >= 0 && unitId < SMALL_ID_LIMIT)
    {
        // Clearing only when the stored pointer is this unit means removing an ignored duplicate
        // never evicts the unit that owns the id.
        if (static_cast<size_t>(unitId) < mSmallIds.size() && mSmallIds[static_cast<size_t>(unitId)] == unit)
            mSmallIds[static_cast<size_t>(unitId)] = nullptr;
        return;
    }
    const auto entry = mLargeIds.find(unitId);
    if (entry != mLargeIds.end() && entry->second == unit)
        mLargeIds.erase(entry);
}

Unit* UnitIndex::Find(UnitId unitId) const
{
    if (unitId >= 0 && unitId < SMALL_ID_LIMIT)
        return static_cast<size_t>(unitId) < mSmallIds.size() ? mSmallIds[static_cast<size_t>(unitId)] : nullptr;
    const auto entry = mLargeIds.find(unitId);
    return entry == mLargeIds.end() ? nullptr : entry->second;
}
