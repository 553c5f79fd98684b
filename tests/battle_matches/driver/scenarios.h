#pragma once

#include <string>

// The driver's scripted scenarios around a match, beside the whole matches
// that the test player plays:
//   battle_match_driver pause OUTPUT_FOLDER
//       the pause menu, the intel table and a save in a vs-cpu match, then
//       the winning attack, the mission's end and the main menu;
//   battle_match_driver leave-host|left-guest OUTPUT_FOLDER PORT_FILE
//       a network match that the host leaves by its pause menu, while the
//       guest is told that the other player has disconnected;
//   battle_match_driver editor OUTPUT_FOLDER
//       a new 14 x 12 map in the map editor.
bool IsScenarioMode(const std::string& mode);

// The program's start-up, the scenario's match and steps, the frame loop
// and shutdown; 0 when every step was met.
int RunScenario(int argc, char** argv);
