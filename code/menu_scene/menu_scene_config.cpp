#include "menu_scene/menu_scene_config.h"

#include "utils/config_file.h"

MenuSceneConfig::MenuSceneConfig()
    : numAlliedPlanes(2), numCentralPlanes(2), numAlliedZeppelins(3), numCentralZeppelins(3), numFlagPointsX(33),
      numFlagPointsY(33)
{
}

bool MenuSceneConfig::Load(const std::string& path)
{
    bool ok = false;
    const ConfigFile file(path, ok);
    if (!ok)
        return false;
    file.GetInt("numAlliedPlanes", numAlliedPlanes);
    file.GetInt("numCentralPlanes", numCentralPlanes);
    file.GetInt("numAlliedZeppelins", numAlliedZeppelins);
    file.GetInt("numCentralZeppelins", numCentralZeppelins);
    file.GetInt("numFlagPointsX", numFlagPointsX);
    file.GetInt("numFlagPointsY", numFlagPointsY);
    return true;
}
