#include "game/game_tables.h"
#include "mapc/map_checks.h"

#include <cstdio>
#include <fstream>
#include <sstream>

// mapc MAP.txt: checks a text map; run in the folder that holds data/, whose
// unit tables say where each unit type may stand.
int main(int argc, char** argv)
{
    if (argc != 2)
    {
        fprintf(stderr, "usage: %s MAP.txt\n", argv[0]);
        return 2;
    }
    if (!GameTables::CreateSingleton() ||
        GameTables::GetSingleton()->GetLoadResult() != GameTables::LOAD_COMPLETE)
    {
        fprintf(stderr, "%s: the unit tables %s cannot be read; run mapc in the folder that holds data/\n", argv[0],
                GameTables::DEFAULT_PATH);
        GameTables::DestroySingleton();
        return 1;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    MapText map;
    MapTextError error;
    bool ok = in.good() || in.eof();
    if (!ok)
    {
        fprintf(stderr, "%s: cannot be read\n", argv[1]);
    }
    else if (!map.Parse(text.str(), error) || !CheckMapText(map, error))
    {
        fprintf(stderr, "%s\n", FormatMapTextError(argv[1], error).c_str());
        ok = false;
    }
    GameTables::DestroySingleton();
    return ok ? 0 : 1;
}
