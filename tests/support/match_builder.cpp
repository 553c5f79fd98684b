/*
 * Builds test matches by writing them in the game's own byte layouts and handing those bytes to
 * Game's loading constructors. The builder keeps a Map, the Units it owns and the turn fields.
 * BlockBytes writes the map, the unit count, the units, then the next id, state, turn and team.
 * Start passes that block to StartMission, while Load writes the mission, players, statistics and
 * options in front of it, the same layout WholeMatchBytes writes with defaults. Problems are
 * reported as non-fatal gtest failures, so each call still returns and the test goes on.
 */
#include "support/match_builder.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game_stats.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace
{
    // An unknown character records a failure and yields grass, so the board still gets its full
    // size.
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

    int WidthOf(const std::vector<std::string>& rows)
    {
        // The width is taken from the first row with its spaces removed: {". f", " m ."} gives 2
        // by 2, and no rows give a 0 by 0 map.
        return rows.empty() ? 0 : static_cast<int>(WithoutSpaces(rows.front()).size());
    }

    void WritePlayers(DataStream& stream, const Player::Type* types, const int* money)
    {
        for (int team = 0; team < TEAM_COUNT; ++team)
        {
            // Teams are written in index order 0 to TEAM_COUNT-1, each with a new empty Deck, so
            // `types` and `money` are indexed by team.
            Player player(static_cast<Team>(team), types[team], new Deck(), nullptr);
            player.SetMoney(money[team]);
            player.Save(stream);
        }
    }
}

// Defaults are the start of the allies' turn 1, two local users, no money and no fog.
MatchBuilder::MatchBuilder(int tileCountX, int tileCountY)
    : mMap(tileCountX, tileCountY), mNextUnitId(0), mState(Game::STATE_START_TURN), mTurnNumber(1),
      mCurrentTeam(TEAM_ALLIES), mPlayerTypes{Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER}, mMoney{0, 0},
      mFogOfWar(false)
{
}

MatchBuilder::MatchBuilder(const std::vector<std::string>& rows)
    : MatchBuilder(WidthOf(rows), static_cast<int>(rows.size()))
{
    for (int tileY = 0; tileY < static_cast<int>(rows.size()); ++tileY)
    {
        const std::string tiles = WithoutSpaces(rows[tileY]);
        // A row of the wrong length is reported, and the loop stops at the shorter length: with
        // width 3, "..ff" sets three tiles and fails.
        EXPECT_EQ(static_cast<int>(tiles.size()), mMap.GetTileCountX()) << "row " << tileY;
        for (int tileX = 0; tileX < static_cast<int>(tiles.size()) && tileX < mMap.GetTileCountX(); ++tileX)
            mMap.SetTerrainType(tileX, tileY, TerrainOfCharacter(tiles[tileX]));
    }
}

void MatchBuilder::SetTerrain(int tileX, int tileY, TerrainType terrain, Team owner)
{
    mMap.SetTerrainType(tileX, tileY, terrain);
    mMap.SetOwner(tileX, tileY, owner);
}

UnitId MatchBuilder::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    // Post-increment hands out the current count; AddUnitWithId alone leaves mNextUnitId
    // unchanged.
    const UnitId unitId = mNextUnitId++;
    AddUnitWithId(unitId, unitType, team, tileX, tileY);
    return unitId;
}

void MatchBuilder::AddUnitWithId(UnitId unitId, UnitType unitType, Team team, int tileX, int tileY)
{
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    // The tile records the unit's id, so the saved map and the unit list agree on where the unit
    // stands.
    mMap.SetUnitId(tileX, tileY, unitId);
}

UnitId MatchBuilder::AddCargo(UnitType unitType, UnitId carrierId)
{
    Unit& carrier = GetUnit(carrierId);
    const UnitId unitId = mNextUnitId++;
    // The cargo takes the carrier's team and tile, but the map is not given its id, so the tile
    // keeps naming the carrier.
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, carrier.GetTeam(), carrier.GetTileX(), carrier.GetTileY()));
    mUnits.back()->SetIsInTransport(true);
    carrier.LoadUnitForTransport(mUnits.back().get());
    return unitId;
}

Unit& MatchBuilder::GetUnit(UnitId unitId)
{
    for (std::unique_ptr<Unit>& unit : mUnits)
    {
        if (unit->GetUnitId() == unitId)
            return *unit;
    }
    ADD_FAILURE() << "no unit " << unitId;
    return *mUnits.front();
}

std::string MatchBuilder::BlockBytes() const
{
    return BlockBytes(mState, mTurnNumber, mCurrentTeam);
}

bool MatchBuilder::WriteMapFile(const std::string& path) const
{
    // Always writes the set-up of the allies' turn 1, whatever turn fields the builder holds.
    const std::string bytes = BlockBytes(Game::STATE_SET_UP_TURN, 1, TEAM_ALLIES);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // good() after the write reports a file that failed to open or to write.
    return file.good();
}

std::string MatchBuilder::BlockBytes(int state, int turnNumber, Team currentTeam) const
{
    MemoryDataStream stream;
    mMap.Save(stream);
    // The count goes before the units so that a reader knows how many Unit records follow.
    int unitCount = static_cast<int>(mUnits.size());
    stream.Write(&unitCount);
    for (const std::unique_ptr<Unit>& unit : mUnits)
        unit->Save(stream);
    // These four ints close the block in this order: with two units added and default turn fields
    // they are {2, STATE_START_TURN, 1, TEAM_ALLIES}.
    int words[] = {mNextUnitId, state, turnNumber, currentTeam};
    for (int& word : words)
        stream.Write(&word);
    return stream.GetBytes();
}

std::unique_ptr<Game> MatchBuilder::Start(const MissionInfo& mission, const GameOptions& options) const
{
    std::unique_ptr<Game> game =
        StartMission(mission, mPlayerTypes[TEAM_ALLIES], mPlayerTypes[TEAM_AXIS], BlockBytes(), options);
    EXPECT_TRUE(game) << "the test match did not start";
    return game;
}

std::unique_ptr<Game> MatchBuilder::Load(const std::string& missionFixture) const
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission(missionFixture);
    if (!mission)
        return nullptr;
    return Load(*mission);
}

std::unique_ptr<Game> MatchBuilder::LoadTestMission(Player::Type alliesType, Player::Type axisType,
                                                    const TestMissionValues& mission, const TestStatsValues& stats,
                                                    CampaignProgress* campaignProgress)
{
    std::unique_ptr<MissionInfo> missionInfo = MakeTestMission(mission);
    if (!missionInfo)
        return nullptr;
    // Overwrites the builder's player types, statistics and turn fields, so later calls on the
    // same builder see them too.
    SetPlayerType(TEAM_ALLIES, alliesType);
    SetPlayerType(TEAM_AXIS, axisType);
    SetStats(stats);
    SetState(Game::STATE_SET_UP_TURN);
    SetTurn(1);
    SetCurrentTeam(TEAM_ALLIES);
    return Load(*missionInfo, campaignProgress);
}

std::unique_ptr<Game> MatchBuilder::StartVersus(bool fogOfWar) const
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("fog/versus.mis");
    if (!mission)
        return nullptr;
    GameOptions options;
    options.SetFogOfWar(fogOfWar);
    return Start(*mission, options);
}

std::unique_ptr<Game> MatchBuilder::Load(const MissionInfo& mission, CampaignProgress* campaignProgress) const
{
    MemoryDataStream stream;
    // Save runs on a copy, so the const mission passed in is left as it was.
    MissionInfo(mission).Save(stream);
    WritePlayers(stream, mPlayerTypes, mMoney);
    // The statistics are written in the same order as the TestStatsValues fields.
    int statsWords[] = {mStats.mElapsedTurns, mStats.mDamageDoneByAllies, mStats.mKillsDoneByAllies,
                        mStats.mDamageDoneByAxis, mStats.mKillsDoneByAxis};
    for (int& word : statsWords)
        stream.Write(&word);
    GameOptions options;
    options.SetFogOfWar(mFogOfWar);
    options.Save(stream);

    // The header bytes and the match block are joined into one stream, in the order the loading
    // constructor reads them.
    MemoryDataStream input(stream.GetBytes() + BlockBytes());
    bool ok = false;
    std::unique_ptr<Game> game(new Game(campaignProgress, input, ok));
    EXPECT_TRUE(ok) << "the test match did not load";
    // When the load reports failure the half-built Game is destroyed and null is returned.
    if (!ok)
        game.reset();
    return game;
}

std::unique_ptr<MissionInfo> LoadFixtureMission(const std::string& relative)
{
    std::unique_ptr<MissionInfo> missionInfo(MissionInfo::LoadFromMisFile(TestPaths::Fixture(relative)));
    EXPECT_TRUE(missionInfo) << relative;
    return missionInfo;
}

std::unique_ptr<MissionInfo> MakeTestMission(const TestMissionValues& values)
{
    // The .mis is written to a scratch folder; its map line names a path the loaded match does not
    // read, since the block supplies the board.
    const std::string path = TestPaths::MakeScratchFolder("test_mission") + "/mission.mis";
    std::ostringstream mis;
    mis << "type=" << values.mType << "\n"
        << "name=" << values.mName << "\n"
        << "map=data/missions/unused.map\n"
        << "fog_of_war=0\n"
        << "turn_limit=" << values.mTurnLimit << "\n"
        << "turns_for_max_speed_stars=" << values.mTurnsForMaxSpeedStars << "\n"
        << "ratio_for_max_technique_stars=" << values.mRatioForMaxTechniqueStars << "\n";
    // The optional keys are left out when empty, so no line is written with an empty value.
    if (!values.mScript.empty())
        mis << "script=" << values.mScript << "\n";
    if (!values.mTutorial.empty())
        mis << "tutorial=" << values.mTutorial << "\n";
    TestPaths::WriteWholeFile(path, mis.str());
    std::unique_ptr<MissionInfo> missionInfo(MissionInfo::LoadFromMisFile(path));
    EXPECT_TRUE(missionInfo);
    return missionInfo;
}

std::unique_ptr<Game> StartMission(const MissionInfo& missionInfo, Player::Type alliesType,
                                   Player::Type axisType, const std::string& matchBlock,
                                   const GameOptions& options)
{
    Player::Type types[TEAM_COUNT] = {alliesType, axisType};
    // Each side gets a new empty Deck, handed to Game with the types.
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    MemoryDataStream stream(matchBlock);
    bool ok = false;
    std::unique_ptr<Game> game(new Game(&missionInfo, types, decks, options, nullptr, stream, ok));
    if (!ok)
        game.reset();
    return game;
}

std::string WholeMatchBytes(const MissionInfo& missionInfo, Player::Type alliesType, Player::Type axisType,
                            const std::string& matchBlock)
{
    MemoryDataStream stream;
    MissionInfo(missionInfo).Save(stream);
    const Player::Type types[TEAM_COUNT] = {alliesType, axisType};
    const int money[TEAM_COUNT] = {0, 0};
    WritePlayers(stream, types, money);
    // Default statistics and options follow the players, who have no money.
    GameStats().Write(stream);
    GameOptions().Save(stream);
    return stream.GetBytes() + matchBlock;
}
