#pragma once

#include "game/player.h"

#include <string>

class Game;

// How the driver's run is set up, from its command line:
//   battle_match_driver MODE OUTPUT_FOLDER [PORT_FILE]
// MODE names the scenario (see MakeScenario). Network modes pass a file
// through which the two programs meet: the host writes the port it listens
// on there, the guest reads it.
struct MatchOptions
{
    std::string mode;
    std::string outputFolder;
    std::string portFile;

    bool Parse(int argc, char** argv);
};

// The versus mission "data/missions/versus/<mission>.mis" of the driver's
// folder (shipped, or a fixture the test put there), started as
// the map chooser starts it. Null (the reason printed) on failure.
Game* StartLocalVersusMatch(const std::string& mission, Player::Type allies, Player::Type axis);

// The host's end of a network match on the mission: it waits for the guest
// on a port of its own (written to the port file), sends the start as the
// game's host screen does and plays the allies.
Game* HostNetworkVersusMatch(const std::string& mission, const std::string& portFile);

// The guest's end: it connects to the port in the port file and receives
// the start as the game's join screen does; it plays the axis.
Game* JoinNetworkVersusMatch(const std::string& portFile);
