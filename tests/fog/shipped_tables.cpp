#include "support/shipped_content.h"

namespace
{
    ::testing::Environment* const shippedTables = ::testing::AddGlobalTestEnvironment(new ShippedTablesEnvironment());
}
