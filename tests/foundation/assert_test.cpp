/*
 * Death tests check that a failing ASSERT reports file, line and expression and stops, while a
 * holding one continues.
 */
#include "utils/assert.h"

#include <gtest/gtest.h>

TEST(AssertDeathTest, PrintsSourceLineAndExpressionThenStops)
{
    const int broken = 1;
    EXPECT_DEATH(ASSERT(broken == 2), "assert_test\\.cpp:[0-9]+: failed assertion `broken == 2'");
}

TEST(AssertDeathTest, HoldingRuleDoesNothing)
{
    int evaluated = 0;
    ASSERT(++evaluated == 1);
    EXPECT_EQ(evaluated, 1);
}
