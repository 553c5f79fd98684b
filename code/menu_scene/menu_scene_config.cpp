/*
 * Reads and writes the scene's six numbers through one table that pairs each key name with a
 * member pointer, so loading and saving walk the same keys in the same order.
 */
#include "menu_scene/menu_scene_config.h"

#include "utils/config_file.h"

#include <fstream>

namespace
{
    // The keys in the order the file is written; each names its field.
    struct Key
    {
        const char* name;
        int MenuSceneConfig::*field;
    };

    const Key KEYS[] = {
        {"numAlliedPlanes", &MenuSceneConfig::numAlliedPlanes},
        {"numCentralPlanes", &MenuSceneConfig::numCentralPlanes},
        {"numAlliedZeppelins", &MenuSceneConfig::numAlliedZeppelins},
        {"numCentralZeppelins", &MenuSceneConfig::numCentralZeppelins},
        {"numFlagPointsX", &MenuSceneConfig::numFlagPointsX},
        {"numFlagPointsY", &MenuSceneConfig::numFlagPointsY},
    };
}

MenuSceneConfig::MenuSceneConfig()
    : numAlliedPlanes(2),
      numCentralPlanes(2),
      numAlliedZeppelins(3),
      numCentralZeppelins(3),
      numFlagPointsX(33),
      numFlagPointsY(33)
{
}

bool MenuSceneConfig::Load(const std::string& path)
{
    bool ok = false;
    ConfigFile file(path, ok);
    if (!ok)
        return false;
    // The member pointer picks which field of this object each key is read into.
    for (const Key& key : KEYS)
        file.GetInt(key.name, this->*key.field);
    return true;
}

bool MenuSceneConfig::Save(const std::string& path) const
{
    // Binary mode writes the '\n' line ends exactly as given, and trunc drops whatever the old
    // file held.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out.is_open())
        return false;
    for (const Key& key : KEYS)
        out << key.name << '=' << this->*key.field << '\n';
    // Closing flushes the buffer, so a write that only fails at the flush still shows up in
    // fail().
    out.close();
    return !out.fail();
}
