#include "game/game_tables.h"
#include "mapc/map_compiler.h"

#include <cstdio>

// mapc MAP.txt OUTPUT.map: run in the folder that holds data/, whose unit
// tables say where each unit type may stand.
int main(int argc, char** argv)
{
    if (argc != 3)
    {
        fprintf(stderr, "usage: %s MAP.txt OUTPUT.map\n", argv[0]);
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
    std::string message;
    bool ok = CompileMap(argv[1], argv[2], message);
    if (!ok)
    {
        fprintf(stderr, "%s\n", message.c_str());
    }
    GameTables::DestroySingleton();
    return ok ? 0 : 1;
}
