#pragma once

#include "mission_texts.h"

#include "game/game_types.h"

#include <string>
#include <vector>

class Game;

// The ways a mission can end and what its dialogs say as it ends. The
// match ends a mission when one side takes the other's capital or destroys
// its last unit, and the script ends it with "set-user-wins" or
// "set-user-loses" from any trigger. The dialogs shown are those queued
// before the mission-over screen, which stops the match: the winning or
// losing trigger's lines ("user-wins", "user-loses" and, in a campaign,
// the first-time ones), and before them the lines of the script's own
// trigger up to its command that ends the mission. A trigger fired after
// the end (the loss of a unit type by the last unit destroyed) is never
// seen, so it tells nothing of how the mission ended.

// What the sides hold as the match starts, which decides the endings that
// can come.
struct SidesAtStart
{
    bool mCapital[TEAM_COUNT] = {false, false};
    bool mUnits[TEAM_COUNT] = {false, false};
    // A unit that can take a capital.
    bool mInfantry[TEAM_COUNT] = {false, false};
    // A factory, or any building where such a unit is bought.
    bool mFactory[TEAM_COUNT] = {false, false};
    // A factory, airport or seaport: a side that has one can field units.
    bool mProduction[TEAM_COUNT] = {false, false};
};

SidesAtStart ReadSidesAtStart(const Game& game);

struct MissionEnding
{
    Team mWinner = TEAM_ALLIES;
    // Whether a building changed hands to end it: a capital taken, or a
    // count of cities that the script waits for reached.
    bool mByCapture = false;
    std::string mHow;
    std::vector<std::string> mLines;
};

// Every ending that the mission can come to, the allies' wins first.
std::vector<MissionEnding> MissionEndings(const std::vector<ScriptLine>& script, const SidesAtStart& sides,
                                          bool campaign);

// Whether a line says that a place was taken: it "is ours" (or "mine"),
// "taken", "captured", "has fallen", "flies our flag".
bool ClaimsCapture(const std::string& line);
