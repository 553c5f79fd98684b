/*
 * Builds a small match from a drawing of the board. Rows of characters become terrain on a Map,
 * and units and cargo are kept in a list in the order they are added. Start writes the map, the
 * units and four turn words into one memory block, which a new Game reads as its starting state.
 * Every Add and Set call must come before Start, which only reads the board.
 */
#include "support/fog_test_board.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

namespace
{
    // A character outside the legend counts as a test failure but still gives grass, so the board
    // is still built and one drawing can report several mistakes.
    TerrainType TerrainOfCharacter(char character)
    {
        switch (character)
        {
        case '.': return TERRAIN_TYPE_GRASS;
        case 'f': return TERRAIN_TYPE_FOREST;
        case 'm': return TERRAIN_TYPE_MOUNTAINS;
        case 'r': return TERRAIN_TYPE_RIVER;
        case '~': return TERRAIN_TYPE_LAKE;
        case '=': return TERRAIN_TYPE_ROAD;
        case 'c': return TERRAIN_TYPE_CITY;
        case 'F': return TERRAIN_TYPE_FACTORY;
        case 'C': return TERRAIN_TYPE_CAPITAL_CITY;
        case 'a': return TERRAIN_TYPE_AIRPORT;
        case 's': return TERRAIN_TYPE_SEAPORT;
        case 'b': return TERRAIN_TYPE_BRIDGE;
        }
        ADD_FAILURE() << "no terrain is drawn as '" << character << "'";
        return TERRAIN_TYPE_GRASS;
    }

    std::string WithoutSpaces(const std::string& row)
    {
        std::string tiles;
        for (char character : row)
        {
            if (character != ' ')
                tiles += character;
        }
        return tiles;
    }

    // The width comes from the first row with its spaces dropped, so "  . f" is 2 tiles wide; an
    // empty list of rows gives a 0 by 0 board.
    int WidthOf(const std::vector<std::string>& rows)
    {
        return rows.empty() ? 0 : static_cast<int>(WithoutSpaces(rows.front()).size());
    }
}

FogTestBoard::FogTestBoard(const std::vector<std::string>& rows)
    : FogTestBoard(WidthOf(rows), static_cast<int>(rows.size()))
{
    for (int tileY = 0; tileY < static_cast<int>(rows.size()); ++tileY)
    {
        const std::string tiles = WithoutSpaces(rows[tileY]);
        // Each row of another width is its own failure, named by its row number.
        EXPECT_EQ(static_cast<int>(tiles.size()), mMap.GetTileCountX()) << "row " << tileY;
        // Both bounds are checked, so a longer row never writes past the map, and the tiles a
        // shorter row leaves out stay grass.
        for (int tileX = 0; tileX < static_cast<int>(tiles.size()) && tileX < mMap.GetTileCountX(); ++tileX)
            mMap.SetTerrainType(tileX, tileY, TerrainOfCharacter(tiles[tileX]));
    }
}

FogTestBoard::FogTestBoard(int tileCountX, int tileCountY)
    : mMap(tileCountX, tileCountY), mNextUnitId(0), mCurrentTeam(TEAM_ALLIES)
{
}

UnitId FogTestBoard::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    const UnitId unitId = mNextUnitId++;
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    mMap.SetUnitId(tileX, tileY, unitId);
    return unitId;
}

UnitId FogTestBoard::AddCargo(UnitType unitType, UnitId carrierId)
{
    // This reference stays good across the emplace_back below: the vector may move its pointers,
    // but each Unit stays where it is on the heap.
    Unit& carrier = FindUnit(carrierId);
    const UnitId unitId = mNextUnitId++;
    // The cargo takes the carrier's team and tile but is never set on the map, so that tile keeps
    // the carrier's id.
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, carrier.GetTeam(), carrier.GetTileX(), carrier.GetTileY()));
    mUnits.back()->SetIsInTransport(true);
    carrier.LoadUnitForTransport(mUnits.back().get());
    return unitId;
}

void FogTestBoard::SetMovementRangeOverride(UnitId unitId, int range)
{
    FindUnit(unitId).SetMovementRangeOverride(range);
}

Unit& FogTestBoard::FindUnit(UnitId unitId)
{
    for (std::unique_ptr<Unit>& unit : mUnits)
    {
        if (unit->GetUnitId() == unitId)
            return *unit;
    }
    ADD_FAILURE() << "no unit " << unitId;
    return *mUnits.front();
}

std::unique_ptr<Game> FogTestBoard::Start(bool fogOfWar) const
{
    MemoryDataStream block;
    mMap.Save(block);
    // The units go out after their count, in the order they were added.
    int unitCount = static_cast<int>(mUnits.size());
    block.Write(&unitCount);
    for (const std::unique_ptr<Unit>& unit : mUnits)
        unit->Save(block);
    // These four words follow the units: the next unit id, the start-of-turn state, turn 1 and the
    // team to play. After three AddUnit calls, the first word is 3.
    int words[] = {mNextUnitId, Game::STATE_START_TURN, 1, mCurrentTeam};
    for (int& word : words)
        block.Write(&word);

    std::unique_ptr<MissionInfo> missionInfo(MissionInfo::LoadFromMisFile(TestPaths::Fixture("fog/versus.mis")));
    if (!missionInfo)
    {
        ADD_FAILURE() << "the board's mission fixture is missing";
        return nullptr;
    }
    GameOptions options;
    options.SetFogOfWar(fogOfWar);
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    MemoryDataStream stream(block.GetBytes());
    bool ok = false;
    // The Game constructor sets ok; when it is false, the game is dropped and null is returned.
    std::unique_ptr<Game> game(new Game(missionInfo.get(), types, decks, options, nullptr, stream, ok));
    if (!ok)
    {
        ADD_FAILURE() << "the board's match did not start";
        return nullptr;
    }
    return game;
}
