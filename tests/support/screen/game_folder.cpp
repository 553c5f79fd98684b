#include "support/screen/game_folder.h"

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
