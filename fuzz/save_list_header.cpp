// The head of a save file as the save list reads it for every file in a
// save folder, whatever the file holds: any bytes give three texts within
// the bound, or a refusal with all three empty, without leaks and without
// allocating for a length the file cannot hold.
#include "game/save_game_header.h"
#include "support/fuzz_file.h"
#include "support/fuzz_require.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzFile file("save_list_header");
    if (!file.Write(data, size))
        return 0;
    SaveGameHeader header;
    const bool read = header.Read(file.GetPath());
    const size_t bound = SaveGameHeader::MAX_TEXT_LENGTH;
    FUZZ_REQUIRE(header.GetTitle().size() <= bound);
    FUZZ_REQUIRE(header.GetMissionName().size() <= bound);
    FUZZ_REQUIRE(header.GetGameType().size() <= bound);
    if (!read)
        FUZZ_REQUIRE(header.GetTitle().empty() && header.GetMissionName().empty() && header.GetGameType().empty());
    // The three texts and their lengths lie inside the file.
    if (read)
        FUZZ_REQUIRE(12 + header.GetTitle().size() + header.GetMissionName().size() + header.GetGameType().size() <=
                     size);
    return 0;
}
