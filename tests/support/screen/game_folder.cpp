#include "support/screen/game_folder.h"

#include "mapc/map_compiler.h"
#include "support/test_paths.h"

#include <filesystem>

std::string MakeGameFolder(const std::string& name, const std::string& program)
{
    namespace fs = std::filesystem;
    const std::string folder = TestPaths::MakeScratchFolder(name);
    fs::create_directories(folder + "/data/savegames/campaign");
    fs::create_directories(folder + "/data/savegames/versus");
    for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::Built("data")))
    {
        if (entry.path().filename() != "savegames")
            fs::create_symlink(entry.path(), folder + "/data/" + entry.path().filename().string());
    }
    fs::create_symlink(program, folder + "/corvellan");
    return folder;
}

bool AddFixtureVersusMission(const std::string& folder, const std::string& name, std::string& message)
{
    namespace fs = std::filesystem;
    // The missions folder becomes one of the game folder's own, with links
    // to the built missions, so that the fixture's files go beside them
    // and not into the build.
    const std::string missions = folder + "/data/missions";
    if (fs::is_symlink(missions))
    {
        fs::remove(missions);
        fs::create_directories(missions + "/versus");
        for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::Built("data/missions")))
        {
            const std::string kind = entry.path().filename().string();
            if (kind != "versus")
                fs::create_symlink(entry.path(), missions + "/" + kind);
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(TestPaths::Built("data/missions/versus")))
            fs::create_symlink(entry.path(), missions + "/versus/" + entry.path().filename().string());
    }
    fs::copy_file(TestPaths::Fixture("versus/" + name + ".mis"), missions + "/versus/" + name + ".mis",
                  fs::copy_options::overwrite_existing);
    return CompileMap(TestPaths::Fixture("versus/" + name + ".txt"), missions + "/versus/" + name + ".map", message);
}
