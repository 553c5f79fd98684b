#pragma once

#include <string>

// The numbers of the menu backdrop: its planes, zeppelins and flag grid,
// read from a key=value file whose keys are the fields' names.
class MenuSceneConfig
{
public:
    MenuSceneConfig();

    // Each key the file holds replaces its field; missing keys keep theirs.
    // False, with nothing changed, when the file cannot be opened.
    bool Load(const std::string& path);

    int numAlliedPlanes;
    int numCentralPlanes;
    int numAlliedZeppelins;
    int numCentralZeppelins;
    int numFlagPointsX;
    int numFlagPointsY;
};
