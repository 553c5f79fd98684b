// The deck record inside player records of save games and the network
// start: any bytes must give a deck or null, and one that loads must store
// and read back the same cards in the same states.
#include "data_stream/memory_data_stream.h"
#include "game/card.h"
#include "game/deck.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateCardFactory();
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<Deck> deck(Deck::Load(stream));
    if (!deck)
        return 0;
    int inUse = -1;
    deck->FindInUseCard(inUse);
    FUZZ_REQUIRE(inUse >= -1 && inUse < deck->GetCardCount());

    MemoryDataStream stored;
    FUZZ_REQUIRE(deck->Save(stored));
    MemoryDataStream reading(stored.GetBytes());
    std::unique_ptr<Deck> reread(Deck::Load(reading));
    FUZZ_REQUIRE(reread && reread->GetCardCount() == deck->GetCardCount());
    for (int index = 0; index < deck->GetCardCount(); ++index)
    {
        FUZZ_REQUIRE(reread->GetCard(index)->GetName() == deck->GetCard(index)->GetName());
        FUZZ_REQUIRE(reread->GetCardState(index) == deck->GetCardState(index));
    }
    return 0;
}
