// Mission files (".mis"): any text must read into a description, or be
// refused when a number lies beyond what any mission means; a description
// that reads must let every field be taken, and store in the binary form
// and read back the same.
#include "data_stream/memory_data_stream.h"
#include "game/mission_info.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"
#include "support/mission_fields.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("mission");
    if (!file.Write(data, size))
        return 0;

    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(file.GetPath()));
    if (!mission)
        return 0;
    MissionFields::TakeEvery(*mission);

    // A file may hold what the stored form refuses; then the save must fail
    // as it is written, not the load afterwards.
    MemoryDataStream stored;
    mission->Save(stored);
    if (!stored.IsGood())
    {
        FUZZ_REQUIRE(MissionFields::ExceedsStoredForm(*mission));
        return 0;
    }
    MemoryDataStream reading(stored.GetBytes());
    std::unique_ptr<MissionInfo> reread(MissionInfo::Load(reading));
    FUZZ_REQUIRE(reread);
    FUZZ_REQUIRE(MissionFields::AreEqual(*mission, *reread));
    FUZZ_REQUIRE(reading.GetReadPosition() == stored.GetBytes().size());
    return 0;
}
