#include "support/handlers_match.h"

namespace
{
    ::testing::Environment* const shippedTables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}
