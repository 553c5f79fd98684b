#include "game/game_tables.h"

#include "game/path.h"
#include "game/unit.h"
#include "utils/assert.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <string>

namespace
{
    // Hands out the file's tokens the way formatted stream extraction does:
    // a word is a run of non-blank characters, a number a decimal integer
    // with an optional sign that ends at the first character that is not a
    // digit (so "12abc" is the number 12 followed by the word "abc"). Unlike
    // the stream it knows which token and which line it is on, so that a
    // damaged file can be reported where it went wrong.
    class TableTokenReader
    {
    public:
        explicit TableTokenReader(std::istream& in)
            : mIn(in), mTokensRead(0), mLine(1), mLastTokenLine(1)
        {
        }

        // Labels carry no meaning, so they are skipped without being kept
        // (a word of any length costs no memory).
        bool SkipWord()
        {
            if (!SkipBlanks())
            {
                return FailAtEnd();
            }
            while (!IsBlankOrEnd(mIn.peek()))
            {
                mIn.get();
            }
            CountToken();
            return true;
        }

        bool ReadNumber(int32_t& value)
        {
            if (!SkipBlanks())
            {
                return FailAtEnd();
            }
            bool negative = false;
            std::string sign;
            int next = mIn.peek();
            if (next == '+' || next == '-')
            {
                negative = (next == '-');
                sign = static_cast<char>(mIn.get());
            }
            const int64_t LIMIT = int64_t(INT32_MAX) + 1;
            int64_t magnitude = 0;
            bool anyDigit = false;
            while (std::isdigit(next = mIn.peek()))
            {
                mIn.get();
                anyDigit = true;
                magnitude = std::min(magnitude * 10 + (next - '0'), LIMIT + 1);
            }
            if (!anyDigit)
            {
                mFailure = "hold \"" + sign + ReadRestOfWordForReport() + "\" at " +
                           DescribeNextToken() + ", where a number belongs";
                return false;
            }
            if (magnitude > (negative ? LIMIT : LIMIT - 1))
            {
                mFailure = "hold a number out of range at " + DescribeNextToken();
                return false;
            }
            value = static_cast<int32_t>(negative ? -magnitude : magnitude);
            CountToken();
            return true;
        }

        // Why and where reading stopped, to follow "the unit tables <file>".
        const std::string& GetFailure() const { return mFailure; }

        // Where the number just read stands, as a report names it.
        std::string DescribeLastToken() const
        {
            return "token " + std::to_string(mTokensRead) + " (line " + std::to_string(mLastTokenLine) + ")";
        }

    private:
        static bool IsBlank(int c)
        {
            return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
        }

        static bool IsBlankOrEnd(int c)
        {
            return c == std::char_traits<char>::eof() || IsBlank(c);
        }

        // False at the end of the file.
        bool SkipBlanks()
        {
            int c;
            while (IsBlank(c = mIn.peek()))
            {
                if (mIn.get() == '\n')
                {
                    ++mLine;
                }
            }
            return c != std::char_traits<char>::eof();
        }

        void CountToken()
        {
            ++mTokensRead;
            mLastTokenLine = mLine;
        }

        std::string DescribeNextToken() const
        {
            return "token " + std::to_string(mTokensRead + 1) + " (line " + std::to_string(mLine) + ")";
        }

        bool FailAtEnd()
        {
            mFailure = "end after token " + std::to_string(mTokensRead) + " of " +
                       std::to_string(GameTables::TOKEN_COUNT) + " (line " +
                       std::to_string(mLastTokenLine) + ")";
            return false;
        }

        // Only a short, printable excerpt: the report must stay one line
        // whatever the file holds.
        std::string ReadRestOfWordForReport()
        {
            const size_t MAX_SHOWN = 24;
            std::string shown;
            int c;
            while (!IsBlankOrEnd(c = mIn.peek()) && shown.size() < MAX_SHOWN)
            {
                mIn.get();
                shown += std::isprint(c) ? static_cast<char>(c) : '?';
            }
            if (!IsBlankOrEnd(mIn.peek()))
            {
                shown += "...";
            }
            return shown;
        }

        std::istream& mIn;
        int mTokensRead;
        int mLine;
        int mLastTokenLine;
        std::string mFailure;
    };
}

const char* const GameTables::DEFAULT_PATH = "data/tables.txt";

static_assert(GameTables::MAX_MOVEMENT == Path::MAX_PATH_LENGTH, "a unit's reach is at most a path long");

GameTables::Range GameTables::GetRange(Stat1 stat)
{
    switch (stat)
    {
    case STAT1_GUN1_MIN_RANGE:
    case STAT1_GUN1_MAX_RANGE:
    case STAT1_GUN2_MIN_RANGE:
    case STAT1_GUN2_MAX_RANGE: return {0, MAX_GUN_RANGE};
    // Below 1 is unlimited.
    case STAT1_GUN1_AMMO: return {-MAX_AMMO, MAX_AMMO};
    case STAT1_MOVEMENT_RANGE: return {0, MAX_MOVEMENT};
    case STAT1_TRANSPORT_CAPACITY: return {0, MAX_TRANSPORT_CAPACITY};
    case STAT1_VISION_RANGE: return {0, MAX_VISION};
    case STAT1_COST: return {0, MAX_PRICE};
    case STAT1_HEALTH_MARKER_X:
    case STAT1_HEALTH_MARKER_Y: return {-MAX_MARKER_OFFSET, MAX_MARKER_OFFSET};
    default: ASSERT(false); return {0, 0};
    }
}

GameTables::Range GameTables::GetRange(Stat2 stat)
{
    switch (stat)
    {
    case STAT2_GUN1_DAMAGE:
    case STAT2_GUN2_DAMAGE: return {0, MAX_DAMAGE};
    case STAT2_GUN1_SUPPRESSION:
    case STAT2_GUN2_SUPPRESSION:
    case STAT2_GUN1_INITIATIVE:
    case STAT2_GUN2_INITIATIVE: return {0, MAX_PERCENT};
    // A repair beyond full health heals no more.
    case STAT2_REPAIR: return {0, Unit::GetMaxHealth()};
    case STAT2_CAN_CARRY: return {0, 1};
    case STAT2_UNUSED_7:
    case STAT2_UNUSED_9: return {INT32_MIN, INT32_MAX};
    default: ASSERT(false); return {0, 0};
    }
}

GameTables::Range GameTables::GetRange(Stat3 stat)
{
    switch (stat)
    {
    case STAT3_MOVEMENT_COST: return {0, MAX_MOVEMENT_COST};
    // All of an attack is the most that the ground can take away.
    case STAT3_DEFENSE: return {0, MAX_PERCENT};
    case STAT3_VISION_MODIFIER: return {-MAX_VISION, MAX_VISION};
    default: ASSERT(false); return {0, 0};
    }
}

GameTables* GameTables::msSingleton = nullptr;

bool GameTables::CreateSingleton(const std::string& path)
{
    if (msSingleton != nullptr)
    {
        return true;
    }
    GameTables* tables = new GameTables(path);
    if (tables->GetLoadResult() != LOAD_COMPLETE || !tables->AreValuesInRange())
    {
        delete tables;
        return false;
    }
    msSingleton = tables;
    return true;
}

void GameTables::DestroySingleton()
{
    delete msSingleton;
    msSingleton = nullptr;
}

GameTables::GameTables(const std::string& path)
    : mPath(path), mLoadResult(LOAD_NO_FILE)
{
    Reload();
}

void GameTables::Clear()
{
    std::memset(mTable1, 0, sizeof(mTable1));
    std::memset(mTable2, 0, sizeof(mTable2));
    std::memset(mTable3, 0, sizeof(mTable3));
}

GameTables::LoadResult GameTables::Reload()
{
    Clear();
    std::ifstream in(mPath, std::ios::binary);
    if (!in.is_open())
    {
        std::fprintf(stderr, "Error: the unit tables \"%s\" cannot be opened.\n", mPath.c_str());
        mLoadResult = LOAD_NO_FILE;
        return mLoadResult;
    }

    // Labels and headers are skipped by position and never checked; the
    // first token that is not where the layout expects it ends the reading.
    TableTokenReader reader(in);
    // Every int is kept; the first value beyond its column's range is noted
    // with where the file holds it, for the singleton to refuse the tables.
    mBeyondRange.clear();
    auto readValue = [this, &reader](int32_t& value, int table, int stat, Range range, int type,
                                     const char* secondName, int second) {
        if (!reader.ReadNumber(value))
            return false;
        if (mBeyondRange.empty() && (value < range.minimum || value > range.maximum))
        {
            std::string row = "type " + std::to_string(type);
            if (secondName)
                row += std::string(" ") + secondName + " " + std::to_string(second);
            mBeyondRange = "hold " + std::to_string(value) + " in table " + std::to_string(table) + " stat " +
                           std::to_string(stat) + " for " + row + " at " + reader.DescribeLastToken() +
                           ", beyond " + std::to_string(range.minimum) + ".." + std::to_string(range.maximum);
        }
        return true;
    };
    bool ok = true;
    for (int header = 0; ok && header < STAT1_COUNT; ++header)
    {
        ok = reader.SkipWord();
    }
    for (int type = 0; ok && type < UNIT_TYPE_COUNT; ++type)
    {
        ok = reader.SkipWord();
        for (int stat = 0; ok && stat < STAT1_COUNT; ++stat)
        {
            ok = readValue(mTable1[stat][type], 1, stat, GetRange(static_cast<Stat1>(stat)), type, nullptr, 0);
        }
    }
    for (int stat = 0; ok && stat < STAT2_COUNT; ++stat)
    {
        for (int header = 0; ok && header < 1 + UNIT_TYPE_COUNT; ++header)
        {
            ok = reader.SkipWord();
        }
        for (int actor = 0; ok && actor < UNIT_TYPE_COUNT; ++actor)
        {
            ok = reader.SkipWord();
            for (int target = 0; ok && target < UNIT_TYPE_COUNT; ++target)
            {
                ok = readValue(mTable2[stat][actor][target], 2, stat, GetRange(static_cast<Stat2>(stat)), actor,
                               "against type", target);
            }
        }
    }
    for (int stat = 0; ok && stat < STAT3_COUNT; ++stat)
    {
        for (int header = 0; ok && header < 1 + TERRAIN_TYPE_COUNT; ++header)
        {
            ok = reader.SkipWord();
        }
        for (int type = 0; ok && type < UNIT_TYPE_COUNT; ++type)
        {
            ok = reader.SkipWord();
            for (int terrain = 0; ok && terrain < TERRAIN_TYPE_COUNT; ++terrain)
            {
                ok = readValue(mTable3[stat][type][terrain], 3, stat, GetRange(static_cast<Stat3>(stat)), type,
                               "on terrain", terrain);
            }
        }
    }

    if (!ok)
    {
        // Units whose numbers were lost could neither move nor fight, so the
        // game does not start; whoever edited the file needs to know where.
        std::fprintf(stderr, "Error: the unit tables \"%s\" %s.\n", mPath.c_str(), reader.GetFailure().c_str());
    }
    mLoadResult = ok ? LOAD_COMPLETE : LOAD_INCOMPLETE;
    return mLoadResult;
}

bool GameTables::AreValuesInRange() const
{
    if (mBeyondRange.empty())
        return true;
    std::fprintf(stderr, "Error: the unit tables \"%s\" %s.\n", mPath.c_str(), mBeyondRange.c_str());
    return false;
}

GameTables::LoadResult GameTables::GetLoadResult() const
{
    return mLoadResult;
}

const char* GetTerrainName(TerrainType terrain)
{
    static const char* const NAMES[TERRAIN_TYPE_COUNT] = {
        "grass", "forest", "mountains", "river", "lake", "road",
        "city", "factory", "capital_city", "airport", "seaport", "bridge",
    };
    ASSERT(terrain >= 0 && terrain < TERRAIN_TYPE_COUNT);
    return NAMES[terrain];
}

const char* GetTerrainText(TerrainType terrain)
{
    static const char* const TEXTS[TERRAIN_TYPE_COUNT] = {
        "Grass", "Forest", "Mountains", "River", "Lake", "Road",
        "City", "Factory", "Capital", "Airport", "Sea Port", "Bridge",
    };
    ASSERT(terrain >= 0 && terrain < TERRAIN_TYPE_COUNT);
    return TEXTS[terrain];
}

const char* GetBuildingOwnerName(Team owner)
{
    switch (owner)
    {
    case TEAM_ALLIES: return "allies";
    case TEAM_AXIS: return "axis";
    case TEAM_NOBODY: return "neutral";
    default: ASSERT(false); return "";
    }
}
