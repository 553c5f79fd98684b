/*
 * Writes the game's file formats by hand as a string of bytes. Words appends each value as one
 * four-byte big-endian word; a bool is a whole word, and a string is its byte count followed by
 * its bytes. The Laid structs are plain records of each part. The Lay functions write them field
 * by field in layout order, and SaveBytes and NetworkStartBytes put a header or a seed in front of
 * a whole match. FixtureMatch and its variants fill the records with the values the tests expect
 * to read back.
 */
#include "laid_out.h"

#include <gtest/gtest.h>

#include <algorithm>

Words& Words::Int(int value)
{
    // The value is cast to unsigned, so a negative value keeps its bit pattern when shifted: -1 is
    // laid as FF FF FF FF and 258 as 00 00 01 02.
    const unsigned int word = static_cast<unsigned int>(value);
    for (int shift = 24; shift >= 0; shift -= 8)
        mBytes += static_cast<char>((word >> shift) & 0xFF);
    return *this;
}

Words& Words::Bool(bool value)
{
    // A bool takes a full word, so true is laid as 00 00 00 01.
    return Int(value ? 1 : 0);
}

Words& Words::String(const std::string& value)
{
    // The length word counts bytes, and no terminator follows: "Ridge" is laid as 00 00 00 05 and
    // then its five letters.
    Int(static_cast<int>(value.size()));
    mBytes += value;
    return *this;
}

Words& Words::Raw(const std::string& bytes)
{
    // Raw adds the bytes with no length word.
    mBytes += bytes;
    return *this;
}

void LaidMatch::SetSize(int tileCountX, int tileCountY)
{
    mTileCountX = tileCountX;
    mTileCountY = tileCountY;
    // assign discards any earlier tiles and resets every tile to the LaidTile defaults; a 5 x 4
    // board holds 20 tiles in row-major order.
    mTiles.assign(static_cast<size_t>(tileCountX * tileCountY), LaidTile());
}

LaidTile& LaidMatch::Tile(int tileX, int tileY)
{
    // Tiles are in row-major order: tile (3, 2) of a board 5 wide is index 2 * 5 + 3 = 13. at()
    // throws for an index past the end.
    return mTiles.at(static_cast<size_t>(tileY * mTileCountX + tileX));
}

LaidUnit& LaidMatch::Place(const LaidUnit& unit)
{
    mUnits.push_back(unit);
    // A carried unit is not written on its tile, so the tile keeps naming the transport. In
    // FixtureMatch, tile (2, 2) names the ship and not its cargo, because the ship is placed
    // first.
    if (!unit.mInTransport)
        Tile(unit.mTileX, unit.mTileY).mUnitId = unit.mId;
    // The reference points into mUnits, so a later Place that grows the vector can invalidate it.
    return mUnits.back();
}

LaidUnit& LaidMatch::Unit(int unitId)
{
    for (LaidUnit& unit : mUnits)
    {
        if (unit.mId == unitId)
            return unit;
    }
    // An unknown id records a non-fatal failure and returns the first unit, so the test can go on.
    ADD_FAILURE() << "no laid unit " << unitId;
    return mUnits.front();
}

void LayMission(Words& words, const LaidMission& mission)
{
    // The order of these calls is the layout itself: swapping two of them changes the bytes.
    words.Int(mission.mType).Int(mission.mNumber).String(mission.mName).String(mission.mDescription);
    words.String(mission.mMapFileName).String(mission.mScriptFileName).String(mission.mTutorialFileName);
    words.Int(mission.mTurnLimit).Int(mission.mFogOfWar);
    words.Int(mission.mStartingMoney[0]).Int(mission.mStartingMoney[1]);
    words.Int(mission.mTurnsForMaxSpeedStars).Int(mission.mRatioForMaxTechniqueStars).Int(mission.mStartsUnlocked);
    words.Int(mission.mFlagX).Int(mission.mFlagY).String(mission.mStory).String(mission.mMusic);
    // The number of unlocks comes before their names.
    words.Int(static_cast<int>(mission.mUnlocks.size()));
    for (const std::string& unlock : mission.mUnlocks)
        words.String(unlock);
}

void LayPlayer(Words& words, const LaidPlayer& player)
{
    words.Int(player.mTeam).Int(player.mType).Int(player.mMoney);
    // The deck is a count word, then each card's name and state; the fog flag comes after it.
    words.Int(static_cast<int>(player.mDeck.size()));
    for (const auto& card : player.mDeck)
        words.String(card.first).Int(card.second);
    words.Bool(player.mLiftFog);
}

void LayCampaign(Words& words, const LaidCampaign& campaign)
{
    // Missions and cards are each laid as a count and then pairs. Rank and deck slots close the
    // block.
    words.String(campaign.mPlayerName).Int(static_cast<int>(campaign.mMissions.size()));
    for (const auto& mission : campaign.mMissions)
        words.String(mission.first).Int(mission.second);
    words.Int(static_cast<int>(campaign.mCards.size()));
    for (const auto& card : campaign.mCards)
        words.String(card.first).Bool(card.second);
    words.Int(campaign.mRank).Int(campaign.mDeckSlots);
}

void LayMatchBlock(Words& words, const LaidMatch& match)
{
    words.Int(match.mTileCountX).Int(match.mTileCountY);
    // Tiles carry no count of their own, because the two size words before them fix it. Each tile
    // is four words.
    for (const LaidTile& tile : match.mTiles)
        words.Int(tile.mTerrain).Int(tile.mUnitId).Int(tile.mOwner).Int(tile.mHealth);
    // A test can set mUnitCountWord to lay a count that differs from the units that follow; the
    // default -1 lays the real count.
    words.Int(match.mUnitCountWord >= 0 ? match.mUnitCountWord : static_cast<int>(match.mUnits.size()));
    for (const LaidUnit& unit : match.mUnits)
    {
        words.Int(unit.mId).Int(unit.mType).Int(unit.mTeam).Int(unit.mTileX).Int(unit.mTileY);
        words.Int(unit.mFaceDir).Int(unit.mHealth).Int(unit.mSuppression).Int(unit.mExperience).Int(unit.mAmmo);
        // The cargo count comes before the carried ids.
        words.Bool(unit.mMoved).Bool(unit.mDone).Int(static_cast<int>(unit.mCargo.size()));
        for (int cargoId : unit.mCargo)
            words.Int(cargoId);
        words.Bool(unit.mInTransport).Int(unit.mMovementRangeOverride).Int(unit.mDamageMultiplier);
    }
    words.Int(match.mNextUnitId).Int(match.mState).Int(match.mTurnNumber).Int(match.mCurrentTeam);
}

void LayWholeMatch(Words& words, const LaidMatch& match)
{
    LayMission(words, match.mMission);
    LayPlayer(words, match.mPlayers[0]);
    LayPlayer(words, match.mPlayers[1]);
    // All five statistics are laid with no count word.
    for (int stat : match.mStats)
        words.Int(stat);
    words.Bool(match.mFogOfWar);
    LayMatchBlock(words, match);
}

void LaySaveHeader(Words& words, const std::string& title, const std::string& missionName,
                   const std::string& gameType, bool hasCampaign, bool hasGame)
{
    // hasCampaign and hasGame say which blocks follow the header.
    words.String(title).String(missionName).String(gameType).Bool(hasCampaign).Bool(hasGame);
}

LaidMatch FixtureMatch()
{
    LaidMatch match;
    LaidMission& mission = match.mMission;
    mission.mType = 0;
    mission.mNumber = 4;
    mission.mName = "Ridge";
    mission.mDescription = "Hold the ridge.";
    mission.mMapFileName = "data/missions/campaign/ridge.map";
    mission.mTurnLimit = 20;
    mission.mFogOfWar = 1;
    mission.mStartingMoney[0] = 2000;
    mission.mStartingMoney[1] = 1000;
    mission.mTurnsForMaxSpeedStars = 12;
    mission.mRatioForMaxTechniqueStars = 150;
    mission.mStartsUnlocked = 1;
    mission.mFlagX = 100;
    mission.mFlagY = 200;
    mission.mStory = "A letter home.";
    mission.mMusic = "british.mp3";
    mission.mUnlocks = {"Coast"};

    match.mPlayers[0].mTeam = 0;
    match.mPlayers[0].mType = 0;
    match.mPlayers[0].mMoney = 700;
    match.mPlayers[0].mLiftFog = true;
    match.mPlayers[1].mTeam = 1;
    match.mPlayers[1].mType = 2;
    match.mPlayers[1].mMoney = 2500;
    match.mPlayers[1].mDeck = {{"Medic", 1}, {"Mud", 2}};
    const int stats[5] = {2, 1500, 1, 4000, 2};
    std::copy(stats, stats + 5, match.mStats);
    match.mFogOfWar = true;

    match.SetSize(5, 4);
    // The tile values are (terrain, unit id, owner, health). Owner 2 is the LaidTile default for
    // unowned tiles, which is why the grass with owner 1 counts as stale.
    match.Tile(1, 1) = LaidTile{6, -1, 0, 10};  // a city of team 0
    match.Tile(3, 2) = LaidTile{7, -1, 1, 7};   // a worn factory of team 1
    match.Tile(2, 2) = LaidTile{4, -1, 2, 0};   // a lake
    match.Tile(0, 0) = LaidTile{0, -1, 1, 0};   // grass with a stale owner

    LaidUnit tank;
    tank.mId = FIXTURE_TANK;
    tank.mType = 1;
    tank.mTeam = 0;
    tank.mTileX = 2;
    tank.mTileY = 1;
    tank.mHealth = 7;
    tank.mSuppression = 2;
    tank.mExperience = 3;
    tank.mMoved = true;
    tank.mDamageMultiplier = 2;
    // The tank goes on tile (2, 1) and the ship on the lake at (2, 2), so each tile names its
    // unit.
    match.Place(tank);

    LaidUnit ship;
    ship.mId = FIXTURE_SHIP;
    ship.mType = 12;
    ship.mTeam = 1;
    ship.mTileX = 2;
    ship.mTileY = 2;
    ship.mFaceDir = 0;
    ship.mHealth = 9;
    ship.mExperience = 1;
    ship.mDone = true;
    // The cargo is listed in the ship and placed with mInTransport set, so it is tied to the ship
    // and kept off the tile.
    ship.mCargo = {FIXTURE_CARGO};
    ship.mMovementRangeOverride = 3;
    match.Place(ship);

    LaidUnit cargo;
    cargo.mId = FIXTURE_CARGO;
    cargo.mType = 0;
    cargo.mTeam = 1;
    cargo.mTileX = 2;
    cargo.mTileY = 2;
    cargo.mFaceDir = 0;
    cargo.mHealth = 6;
    cargo.mInTransport = true;
    match.Place(cargo);

    // Next id 12 is above the largest used id, 9.
    match.mNextUnitId = 12;
    match.mState = 2;
    match.mTurnNumber = 3;
    match.mCurrentTeam = 1;
    return match;
}

LaidMatch FixtureVersusMatch(int alliesType, int axisType)
{
    // Starts from FixtureMatch, so the board, units, money and statistics stay the same. Only the
    // mission type, name, map, unlocks and player types change.
    LaidMatch match = FixtureMatch();
    match.mMission.mType = 1;
    match.mMission.mName = "Valley";
    match.mMission.mMapFileName = "data/missions/versus/valley.map";
    match.mMission.mUnlocks.clear();
    match.mPlayers[0].mType = alliesType;
    match.mPlayers[1].mType = axisType;
    return match;
}

LaidCampaign FixtureCampaign()
{
    LaidCampaign campaign;
    campaign.mPlayerName = "Ada";
    campaign.mMissions = {{"Coast", 0}, {"Ridge", 3}};
    campaign.mCards = {{"Mud", true}, {"Medic", false}};
    campaign.mRank = 1;
    campaign.mDeckSlots = 2;
    return campaign;
}

std::string VersusSaveBytes(const LaidMatch& match)
{
    return SaveBytes(match, "Versus save", "vs cpu");
}

std::string SaveBytes(const LaidMatch& match, const std::string& title, const std::string& gameType)
{
    Words words;
    // The header's mission name is taken from the match, and hasCampaign is false, so no campaign
    // block sits between the header and the match.
    LaySaveHeader(words, title, match.mMission.mName, gameType, false, true);
    LayWholeMatch(words, match);
    return words.Bytes();
}

std::string NetworkStartBytes(const LaidMatch& match, int seed)
{
    Words words;
    // A network start has no header: just the seed word, then the whole match.
    words.Int(seed);
    LayWholeMatch(words, match);
    return words.Bytes();
}
