#pragma once

#include <string>

class Game;

// How the driver's match is set up, from its command line:
//   battle_match_driver MODE OUTPUT_FOLDER [PORT_FILE]
// MODE is "hotseat" (both sides at this computer), "cpu" (the allies here,
// the axis the computer's), "host" or "guest" (the allies or the axis of a
// network match; the host writes the port it listens on to PORT_FILE, the
// guest reads it from there).
struct MatchOptions
{
    std::string mode;
    std::string outputFolder;
    std::string portFile;

    bool Parse(int argc, char** argv);
};

// Starts the shipped versus mission "skirmish" as the map chooser does (a
// fresh deck for each side, no fog), or joins the host's match; null on any
// failure, which is printed.
Game* StartMatch(const MatchOptions& options);
