#include "support/fog_test_board.h"

namespace
{
    ::testing::Environment* const shippedTables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}
