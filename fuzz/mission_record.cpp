// The binary form of a mission description inside save games and the
// network start: any bytes must give a description or null, and one that
// loads must store and read back the same.
#include "data_stream/memory_data_stream.h"
#include "game/mission_info.h"
#include "support/fuzz_require.h"
#include "support/mission_fields.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    std::unique_ptr<MissionInfo> mission(MissionInfo::Load(stream));
    if (!mission)
        return 0;
    MissionFields::TakeEvery(*mission);

    MemoryDataStream stored;
    mission->Save(stored);
    FUZZ_REQUIRE(stored.IsGood());
    MemoryDataStream reading(stored.GetBytes());
    std::unique_ptr<MissionInfo> reread(MissionInfo::Load(reading));
    FUZZ_REQUIRE(reread);
    FUZZ_REQUIRE(MissionFields::AreEqual(*mission, *reread));
    return 0;
}
