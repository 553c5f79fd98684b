/*
 * Builds scratch game folders out of symbolic links into the build's and the source tree's data,
 * giving an installed layout without copying files. MakeGameFolder links everything except
 * savegames, which it makes as real folders. AddFixtureVersusMission later swaps the linked
 * missions folder for a real one, so fixture files go beside the built missions.
 */
#include "support/screen/game_folder.h"

#include "mapc/map_compiler.h"
#include "support/test_paths.h"

#include <algorithm>
#include <filesystem>

void LinkBuiltEntries(const std::string& built, const std::string& target, const std::vector<std::string>& own)
{
    namespace fs = std::filesystem;
    fs::create_directories(target);
    // Only the top level of built is linked. create_symlink throws when target already holds an
    // entry of that name, so beforehand target may hold only the entries named in own.
    for (const fs::directory_entry& entry : fs::directory_iterator(built))
    {
        const std::string name = entry.path().filename().string();
        if (std::find(own.begin(), own.end(), name) == own.end())
            fs::create_symlink(entry.path(), target + "/" + name);
    }
}

namespace
{
    void LinkNamed(const std::string& from, const std::string& folder, const std::vector<std::string>& names)
    {
        namespace fs = std::filesystem;
        for (const std::string& name : names)
        {
            const fs::path link = folder + "/data/" + name;
            fs::create_directories(link.parent_path());
            // The link is made even when its source is missing; such a link fails only when
            // something opens it.
            fs::create_symlink(from + "/" + name, link);
        }
    }
}

void LinkDataFiles(const std::string& folder, const std::vector<std::string>& names)
{
    LinkNamed(TestPaths::Source("data"), folder, names);
}

void LinkBuiltDataFiles(const std::string& folder, const std::vector<std::string>& names)
{
    LinkNamed(TestPaths::Built("data"), folder, names);
}

void LinkProgram(const std::string& folder, const std::string& program)
{
    std::filesystem::create_symlink(program, folder + "/corvellan");
}

std::string MakeGameFolder(const std::string& name, const std::string& program)
{
    namespace fs = std::filesystem;
    const std::string folder = TestPaths::MakeScratchFolder(name);
    fs::create_directories(folder + "/data/savegames/campaign");
    fs::create_directories(folder + "/data/savegames/versus");
    LinkBuiltEntries(TestPaths::Built("data"), folder + "/data", {"savegames"});
    LinkProgram(folder, program);
    return folder;
}

bool AddFixtureVersusMission(const std::string& folder, const std::string& name, std::string& message)
{
    namespace fs = std::filesystem;
    // The missions folder becomes one of the game folder's own, with links
    // to the built missions, so that the fixture's files go beside them
    // and not into the build.
    const std::string missions = folder + "/data/missions";
    // Missions is still a link only on the first call; later calls find the real folder and just
    // add files, so one game folder can take several fixture missions.
    if (fs::is_symlink(missions))
    {
        fs::remove(missions);
        LinkBuiltEntries(TestPaths::Built("data/missions"), missions, {"versus"});
        LinkBuiltEntries(TestPaths::Built("data/missions/versus"), missions + "/versus");
    }
    // overwrite_existing lets the same mission be added again.
    fs::copy_file(TestPaths::Fixture("versus/" + name + ".mis"), missions + "/versus/" + name + ".mis",
                  fs::copy_options::overwrite_existing);
    return CompileMap(TestPaths::Fixture("versus/" + name + ".txt"), missions + "/versus/" + name + ".map", message);
}
