#pragma once

#include "game/game_types.h"

#include <string>
#include <vector>

// The rules that the lessons and the missions' dialogs state in numbers:
// how far a unit fires or sees, how many points a building has, how many
// units a transport carries, how many bombs a bomber has, what a unit
// costs. The texts are English written for players, so the reader knows
// the few ways they say these things: a number before "tiles", "points",
// "bombs" or "torpedoes", after "carries", or an amount of money after
// "costs", said of the unit (or building) that the clause is about.
//
// A number of tiles, points, bombs, carried units or a price that the reader
// cannot tie to a unit or a building is reported as unread, so that a new
// way of saying a rule fails the check instead of slipping past it.

struct RuleStatement
{
    enum Kind
    {
        // mNumbers: the farthest tile, or the nearest and the farthest
        // ("two or three tiles", "from two to four tiles").
        ATTACK_RANGE,
        // How many tiles the units see; with mAtMost ("no further than"),
        // the farthest that any of them sees.
        VISION,
        // How many tiles further the units see standing on mTerrain.
        VISION_ON_TERRAIN,
        // From how many tiles away anybody sees into a forest.
        FOREST_SIGHT,
        // The points that a unit wears down to capture a building of mTerrain.
        CAPTURE_POINTS,
        // How many units the units carry.
        CARRIES,
        // How many rounds (bombs, torpedoes) the units' limited gun holds.
        AMMUNITION,
        // The units' price.
        PRICE,
    };

    Kind mKind = ATTACK_RANGE;
    // Whom the statement is about; several for a kind ("ships").
    std::vector<UnitType> mUnits;
    TerrainType mTerrain = TERRAIN_TYPE_GRASS;
    std::vector<int> mNumbers;
    bool mAtMost = false;
    // The clause it was read from, for messages.
    std::string mClause;
};

struct RuleReading
{
    std::vector<RuleStatement> mStatements;
    // The clauses with such a number that the reader could not place.
    std::vector<std::string> mUnread;
};

RuleReading ReadRuleStatements(const std::string& text);

// An order to destroy ("destroy", "sink", "shoot down", first in a clause
// or after "and", "then", "or", "to") and what it names as its target. The
// player points at a unit and reads its type: a target is named as the game
// names units when it is a unit type by the game's name (UnitNamed), a kind
// of units ("ships"), "units", or a word standing for units named before
// ("them", "all three", "an enemy" at the end of its clause).
struct DestroyOrder
{
    bool mNamesUnits = false;
    // The types that the target's words stand for, by whatever name; empty
    // for "units" and the words standing for units named before.
    std::vector<UnitType> mUnits;
    std::string mClause;
};

std::vector<DestroyOrder> ReadDestroyOrders(const std::string& text);

// A tile that a text names. The game names tiles on the terrain panel
// ("City", "Mountains", "Capital", "Sea Port"), and counts them on the Intel
// page ("Cities", "Seaports") and the unit sheet ("Capital Cities"); a word
// of the text's own for one ("town", "hill", "headquarters") is nowhere to
// be read on the screen, unless the game's name follows it, as in
// "villages (cities)".
struct TerrainNamed
{
    TerrainType mTerrain = TERRAIN_TYPE_GRASS;
    bool mGamesName = false;
    // The words that name it, and the clause they stand in.
    std::string mWord;
    std::string mClause;
};

// Every tile that the text names, in order.
std::vector<TerrainNamed> ReadTerrainNamed(const std::string& text);

// A unit type that a text names. The game names a unit's type where the
// player points at it, in the buy window and on its sheet ("Trans. Ship",
// "Anti-Air", "Machine Gun"), in the singular or, in a text, the plural
// ("Trans. Ships"), and a text may go on with a noun of its own ("anti-air
// guns", "artillery pieces"); a word of the text's own for the type
// ("transport ship", "airships", "machine-gun") is nowhere to be read
// there. Words for a kind of units ("ships", "aircraft", "foot soldiers",
// "the transport" for whatever carries) name no type and are not given.
// The readers of rules and orders know units by the same words.
struct UnitNamed
{
    UnitType mUnit = UNIT_TYPE_INFANTRY;
    bool mGamesName = false;
    // The words that name it, and the clause they stand in.
    std::string mWord;
    std::string mClause;
};

// Every unit type that the text names, in order.
std::vector<UnitNamed> ReadUnitsNamed(const std::string& text);

// An order to capture, take or hold a place (first in a clause or after
// "and", "then", "or", "to", like an order to destroy) that names tiles as
// its target.
struct CaptureOrder
{
    std::vector<TerrainNamed> mTargets;
    std::string mClause;
};

std::vector<CaptureOrder> ReadCaptureOrders(const std::string& text);

// A number in words ("eight", "twenty-six") or digits, -1 for any other
// word.
int ReadNumber(const std::string& word);

// A turn that a text names by its number ("turn 8"), and whether as the
// last one played: by whose end something must be done ("by the end of
// turn 8", "until the end of turn 8") or which has been ("Turn 8 is over").
struct TurnNamed
{
    int mTurn = 0;
    bool mAsItsEnd = false;
    std::string mClause;
};

// Every turn that the text names, in order.
std::vector<TurnNamed> ReadTurnsNamed(const std::string& text);

// A mission with a turn limit is lost once that turn is played; its
// objective, which the briefing and the battle's menu show, tells the
// player so: it names the limit as the last turn ("by the end of turn 8"),
// and no other turn, which would read as a second limit. A mission without
// a limit (0) names no turn there. Empty when the objective does so, else
// what it says instead.
std::string WhyObjectiveMissesTurnLimit(const std::string& objective, int turnLimit);

// Every unit type of which the fact holds (UnitTypeInfo::IsSea, ...): what
// a word for a kind of unit ("ship", "aircraft") names.
std::vector<UnitType> UnitTypesWhere(bool (*fact)(UnitType));
