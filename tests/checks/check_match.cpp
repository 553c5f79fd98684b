#include "check_match.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/mission_info.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

CheckMatch::CheckMatch(int tileCountX, int tileCountY)
    : mMap(tileCountX, tileCountY), mNextUnitId(0), mCurrentTeam(TEAM_ALLIES)
{
}

void CheckMatch::SetTerrain(int tileX, int tileY, TerrainType terrain, Team owner)
{
    mMap.SetTerrainType(tileX, tileY, terrain);
    mMap.SetOwner(tileX, tileY, owner);
}

UnitId CheckMatch::AddUnit(UnitType unitType, Team team, int tileX, int tileY)
{
    const UnitId unitId = mNextUnitId++;
    mUnits.emplace_back(new Unit(nullptr, unitId, unitType, team, tileX, tileY));
    mMap.SetUnitId(tileX, tileY, unitId);
    return unitId;
}

UnitId CheckMatch::AddCargo(UnitType unitType, UnitId carrierId)
{
    Unit& carrier = FindUnit(carrierId);
    const UnitId unitId = mNextUnitId++;
    mUnits.emplace_back(
        new Unit(nullptr, unitId, unitType, carrier.GetTeam(), carrier.GetTileX(), carrier.GetTileY()));
    mUnits.back()->SetIsInTransport(true);
    carrier.LoadUnitForTransport(mUnits.back().get());
    return unitId;
}

Unit& CheckMatch::FindUnit(UnitId unitId)
{
    for (std::unique_ptr<Unit>& unit : mUnits)
    {
        if (unit->GetUnitId() == unitId)
            return *unit;
    }
    ADD_FAILURE() << "no unit " << unitId;
    return *mUnits.front();
}

std::unique_ptr<Game> CheckMatch::Start(const GameOptions& options) const
{
    MemoryDataStream block;
    mMap.Save(block);
    int unitCount = static_cast<int>(mUnits.size());
    block.Write(&unitCount);
    for (const std::unique_ptr<Unit>& unit : mUnits)
        unit->Save(block);
    int words[] = {mNextUnitId, Game::STATE_START_TURN, 1, mCurrentTeam};
    for (int& word : words)
        block.Write(&word);

    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(TestPaths::Fixture("checks/skirmish.mis")));
    EXPECT_TRUE(mission);
    if (!mission)
        return nullptr;
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    MemoryDataStream stream(block.GetBytes());
    bool ok = false;
    std::unique_ptr<Game> game(new Game(mission.get(), types, decks, options, nullptr, stream, ok));
    EXPECT_TRUE(ok);
    if (!ok)
        game.reset();
    return game;
}
