#include "support/shipped_content.h"

namespace
{
    ::testing::Environment* const shippedContent = ::testing::AddGlobalTestEnvironment(new ShippedContentEnvironment());
}
