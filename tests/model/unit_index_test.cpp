#include "game/unit.h"
#include "game/unit_index.h"

#include "support/scoped_tables.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

// The match finds units by id through an index. Ids the match hands out are
// small, but a save game or the other computer may name any id: those must
// be found and forgotten just the same.

namespace
{
    class UnitIndexTest : public ::testing::Test
    {
    protected:
        void SetUp() override { mTables.Install(); }

        ScopedTables mTables;
    };

    TEST_F(UnitIndexTest, FindsEachIdWhileItsUnitIsInTheMatch)
    {
        // Both sides of the border between the array and the table, and ids
        // far outside what the match would hand out.
        const UnitId ids[] = {0, 5, 65535, 65536, -1, -7, INT_MAX, INT_MIN};
        for (const UnitId id : ids)
        {
            SCOPED_TRACE("id " + std::to_string(id));
            Unit unit(nullptr, id, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
            Unit neighbour(nullptr, id == INT_MAX ? 0 : id + 1, UNIT_TYPE_TANK, TEAM_AXIS, 4, 3);
            UnitIndex index;
            EXPECT_EQ(index.Find(id), nullptr);
            index.Add(&unit);
            index.Add(&neighbour);
            EXPECT_EQ(index.Find(id), &unit);
            EXPECT_EQ(index.Find(neighbour.GetUnitId()), &neighbour);
            index.Remove(&unit);
            EXPECT_EQ(index.Find(id), nullptr);
            EXPECT_EQ(index.Find(neighbour.GetUnitId()), &neighbour);
        }
    }

    TEST_F(UnitIndexTest, OfTwoUnitsWithOneIdTheFirstAddedIsFoundUntilItLeaves)
    {
        for (const UnitId id : {3, 70000})
        {
            SCOPED_TRACE("id " + std::to_string(id));
            Unit first(nullptr, id, UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
            Unit second(nullptr, id, UNIT_TYPE_TANK, TEAM_AXIS, 4, 3);
            UnitIndex index;
            index.Add(&first);
            index.Add(&second);
            EXPECT_EQ(index.Find(id), &first);
            // Taking out a unit the index does not hold under the id leaves
            // the one it does.
            index.Remove(&second);
            EXPECT_EQ(index.Find(id), &first);
            index.Remove(&first);
            EXPECT_EQ(index.Find(id), nullptr);
        }
    }
}
