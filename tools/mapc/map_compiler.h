#pragma once

#include <string>

// Turns one text map into the game's map file: reads and checks the text,
// builds the match with the game's own code (terrain and owners painted
// into the map as the editor paints them, units created through game
// commands) and saves it as a mission's map file. The unit tables must be
// loaded (GameTables::CreateSingleton).
//
// Nothing is written unless the whole map is right, and the new file
// replaces an old one in a single step, so a failure never leaves a half
// map behind. On failure `message` says why, as "file:line:column: ..."
// when the fault lies in the text.
bool CompileMap(const std::string& textPath, const std::string& mapPath, std::string& message);
