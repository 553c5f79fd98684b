#include "game/game_tables.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace
{
    // Matches need the unit tables the game ships with, for the whole run.
    class ShippedTables : public ::testing::Environment
    {
    public:
        void SetUp() override { ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt"))); }
        void TearDown() override { GameTables::DestroySingleton(); }
    };

    ::testing::Environment* const shippedTables = ::testing::AddGlobalTestEnvironment(new ShippedTables());
}
