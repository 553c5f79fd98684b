// The card texts file: any text must give a factory or a failure, and a
// factory must make every card kind with texts that can be taken.
#include "game/card.h"
#include "game/card_factory.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>

namespace
{
    volatile int64_t gSink;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("cards");
    if (!file.Write(data, size))
        return 0;

    bool ok = false;
    CardFactory factory(file.GetPath(), ok);
    if (!ok)
        return 0;
    int64_t sum = 0;
    for (const std::string& name : ShippedContent::CardNames())
    {
        std::unique_ptr<Card> card(factory.CreateCard(name));
        FUZZ_REQUIRE(card && card->GetName() == name);
        sum += static_cast<int64_t>(card->GetPicture().size() + card->GetDescription().size());
    }
    FUZZ_REQUIRE(!factory.CreateCard(""));
    gSink = sum;
    return 0;
}
