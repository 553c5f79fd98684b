#include "game/card_factory.h"
#include "game/game_tables.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

namespace
{
    // Units need the shipped unit tables, decks and campaigns the card
    // texts, for the whole run.
    class ShippedContent : public ::testing::Environment
    {
    public:
        void SetUp() override
        {
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
            ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
        }
        void TearDown() override
        {
            CardFactory::DestroySingleton();
            GameTables::DestroySingleton();
        }
    };

    ::testing::Environment* const shippedContent = ::testing::AddGlobalTestEnvironment(new ShippedContent());
}
