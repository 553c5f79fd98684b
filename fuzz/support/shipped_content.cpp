#include "support/shipped_content.h"

#include "game/game_tables.h"

#include <cstdio>
#include <cstdlib>

namespace ShippedContent
{
    std::string Path(const std::string& relative)
    {
        return std::string(CORVELLAN_SOURCE_DIR) + "/" + relative;
    }

    void CreateTables()
    {
        if (GameTables::GetSingleton())
            return;
        if (!GameTables::CreateSingleton(Path("data/tables.txt")) ||
            GameTables::GetSingleton()->GetLoadResult() != GameTables::LOAD_COMPLETE)
        {
            std::fprintf(stderr, "fuzz: the shipped unit tables cannot be read\n");
            std::exit(2);
        }
    }
}
