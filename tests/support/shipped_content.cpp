/*
 * Loads the shipped unit tables, and for the content environment the card texts too, into their
 * singletons before any test runs, and destroys them after all tests have run.
 */
#include "support/shipped_content.h"

#include "game/card_factory.h"
#include "game/game_tables.h"
#include "support/test_paths.h"

void ShippedTablesEnvironment::SetUp()
{
    ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
}

void ShippedTablesEnvironment::TearDown()
{
    GameTables::DestroySingleton();
}

void ShippedContentEnvironment::SetUp()
{
    ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Source("data/tables.txt")));
    ASSERT_TRUE(CardFactory::CreateSingleton(TestPaths::Source("data/cards.txt")));
}

void ShippedContentEnvironment::TearDown()
{
    // Torn down in the reverse order of SetUp, the card texts before the tables.
    CardFactory::DestroySingleton();
    GameTables::DestroySingleton();
}
