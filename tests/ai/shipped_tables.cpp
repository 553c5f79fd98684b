#include "support/shipped_content.h"

#include <gtest/gtest.h>

namespace
{
    // The opponent is tested against the tables the game ships with: its
    // choices are worked out from them, the way a match makes them.
    ::testing::Environment* const shippedTables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}
