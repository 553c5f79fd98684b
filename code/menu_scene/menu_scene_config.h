#pragma once

#include <string>

// The six numbers that shape the menu backdrop, read from an optional
// "config.txt" beside the program. Values are kept exactly as the file gives
// them; the scene itself limits them to what it can build.
class MenuSceneConfig
{
public:
    MenuSceneConfig();

    // Each of the six keys that the file holds replaces its field; a key
    // that is absent keeps the field's value. False (nothing changed) when
    // the file cannot be opened.
    bool Load(const std::string& path);

    // Writes the six "key=value" lines in the fields' order, replacing the
    // file. False when it cannot be created or written.
    bool Save(const std::string& path) const;

    int numAlliedPlanes;
    int numCentralPlanes;
    int numAlliedZeppelins;
    int numCentralZeppelins;
    int numFlagPointsX;
    int numFlagPointsY;
};
