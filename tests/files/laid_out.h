#pragma once

#include <string>
#include <utility>
#include <vector>

// The files of the game written out by hand, word by word in the order the
// formats give, so that the tests hold the game's writers and readers to the
// layout rather than to each other.
class Words
{
public:
    Words& Int(int value);
    Words& Bool(bool value);
    Words& String(const std::string& value);
    Words& Raw(const std::string& bytes);

    const std::string& Bytes() const { return mBytes; }

private:
    std::string mBytes;
};

struct LaidTile
{
    int mTerrain = 0; // grass
    int mUnitId = -1;
    int mOwner = 2;
    int mHealth = 0;
};

struct LaidUnit
{
    int mId = 0;
    int mType = 0;
    int mTeam = 0;
    int mTileX = 0;
    int mTileY = 0;
    int mFaceDir = 1;
    int mHealth = 10;
    int mSuppression = 0;
    int mExperience = 0;
    int mAmmo = 0;
    bool mMoved = false;
    bool mDone = false;
    std::vector<int> mCargo;
    bool mInTransport = false;
    int mMovementRangeOverride = 0;
    int mDamageMultiplier = 1;
};

struct LaidMission
{
    int mType = 1;
    int mNumber = 0;
    std::string mName;
    std::string mDescription;
    std::string mMapFileName;
    std::string mScriptFileName;
    std::string mTutorialFileName;
    int mTurnLimit = 0;
    int mFogOfWar = 0;
    int mStartingMoney[2] = {0, 0};
    int mTurnsForMaxSpeedStars = 0;
    int mRatioForMaxTechniqueStars = 0;
    int mStartsUnlocked = 0;
    int mFlagX = 0;
    int mFlagY = 0;
    std::string mStory;
    std::string mMusic;
    std::vector<std::string> mUnlocks;
};

struct LaidPlayer
{
    int mTeam = 0;
    int mType = 0;
    int mMoney = 0;
    std::vector<std::pair<std::string, int>> mDeck; // card name, card state
    bool mLiftFog = false;
};

struct LaidCampaign
{
    std::string mPlayerName;
    std::vector<std::pair<std::string, int>> mMissions; // name, stars; in name order
    std::vector<std::pair<std::string, bool>> mCards;   // name, selected into the deck
    int mRank = 0;
    int mDeckSlots = 1;
};

// A whole match: what a save game holds after its header and campaign, and
// what the network start holds after its seed.
struct LaidMatch
{
    LaidMission mMission;
    LaidPlayer mPlayers[2];
    int mStats[5] = {0, 0, 0, 0, 0};
    bool mFogOfWar = false;

    int mTileCountX = 0;
    int mTileCountY = 0;
    std::vector<LaidTile> mTiles;
    std::vector<LaidUnit> mUnits;
    // Laid instead of the number of units when not negative.
    int mUnitCountWord = -1;
    int mNextUnitId = 0;
    int mState = 1;
    int mTurnNumber = 1;
    int mCurrentTeam = 0;

    void SetSize(int tileCountX, int tileCountY);
    LaidTile& Tile(int tileX, int tileY);
    // Adds the unit and names it on its tile unless it is carried.
    LaidUnit& Place(const LaidUnit& unit);
    LaidUnit& Unit(int unitId);
};

void LayMission(Words& words, const LaidMission& mission);
void LayPlayer(Words& words, const LaidPlayer& player);
void LayCampaign(Words& words, const LaidCampaign& campaign);
void LayMatchBlock(Words& words, const LaidMatch& match);
// Mission, both players, statistics, options and the match block.
void LayWholeMatch(Words& words, const LaidMatch& match);
void LaySaveHeader(Words& words, const std::string& title, const std::string& missionName,
                   const std::string& gameType, bool hasCampaign, bool hasGame);

// The match of these tests: a campaign mission in the middle of the axis's
// third turn, with worn buildings, a loaded transport, decks, money,
// statistics and fog, so that every field of the files holds a value that
// tells it from its neighbours. Team 0 is this computer's person, team 1
// the computer, as in every campaign battle.
LaidMatch FixtureMatch();
// The same board as a versus match between the two given player types.
LaidMatch FixtureVersusMatch(int alliesType, int axisType);
LaidCampaign FixtureCampaign();

// The unit ids in FixtureMatch.
const int FIXTURE_TANK = 4;
const int FIXTURE_SHIP = 7;
const int FIXTURE_CARGO = 9;

// A save game of the versus match, header included.
std::string VersusSaveBytes(const LaidMatch& match);
// A save game of a match without a campaign, with the title and game type
// given.
std::string SaveBytes(const LaidMatch& match, const std::string& title, const std::string& gameType);
// The network start of the match, as the host sends it.
std::string NetworkStartBytes(const LaidMatch& match, int seed);
