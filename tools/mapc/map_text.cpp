/*
 * Parses a map text into a MapText. A Reader splits the text into lines, skips blank and comment
 * lines, and collects the rows of the "terrain:" grid and the optional "units:" grid as
 * two-character cells that keep their text positions, checking indent, width and characters as it
 * goes. Parse then checks that both grids have the same size and decodes every cell through the
 * code tables below, stopping at the first error. Only a text that decodes fully replaces the
 * map's contents; otherwise the map stays cleared. GetTileCode and GetUnitCode read the same
 * tables in reverse.
 */
#include "mapc/map_text.h"

#include "utils/assert.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace
{
    struct TerrainCode
    {
        // Exactly two characters; only mCode[0] and mCode[1] are ever compared.
        const char* mCode;
        TerrainType mTerrain;
    };

    // Landscape tiles: two fixed characters each, so that a row that lost or
    // gained a character no longer reads as tiles.
    const TerrainCode LANDSCAPE_CODES[] = {
        {"..", TERRAIN_TYPE_GRASS},
        {"ff", TERRAIN_TYPE_FOREST},
        {"^^", TERRAIN_TYPE_MOUNTAINS},
        {"rr", TERRAIN_TYPE_RIVER},
        {"~~", TERRAIN_TYPE_LAKE},
        {"==", TERRAIN_TYPE_ROAD},
        {"][", TERRAIN_TYPE_BRIDGE},
    };

    // Buildings: one letter, then the owner.
    struct BuildingLetter
    {
        char mLetter;
        TerrainType mTerrain;
    };

    // DecodeTerrain tests these letters before the landscape codes, so a letter here must not
    // begin any landscape code.
    const BuildingLetter BUILDING_LETTERS[] = {
        {'C', TERRAIN_TYPE_CITY},
        {'F', TERRAIN_TYPE_FACTORY},
        {'H', TERRAIN_TYPE_CAPITAL_CITY},
        {'A', TERRAIN_TYPE_AIRPORT},
        {'P', TERRAIN_TYPE_SEAPORT},
    };

    // Unit letters in UnitType order.
    const char UNIT_LETTERS[UNIT_TYPE_COUNT + 1] = "ITASKFZPNWCDHBM";

    // A letter's index in this string is cast straight to Team, so the order must follow the Team
    // enum; GetTileCode indexes it by Team as well.
    const char TEAM_LETTERS[] = "axn"; // in Team order: allies, axis, nobody

    // Marks an empty cell in the units grid; IsUnitCharacter accepts its first character so that
    // ".." passes the character check.
    const char* const NO_UNIT = "..";

    // Headers match only the whole line after trailing blanks and '\r' are trimmed; a header with
    // a leading blank is read as a row.
    const char* const TERRAIN_HEADER = "terrain:";
    const char* const UNITS_HEADER = "units:";

    // `terrain` may be null when only membership matters, as in IsTerrainCharacter.
    bool IsBuildingLetter(char c, TerrainType* terrain)
    {
        for (const BuildingLetter& building : BUILDING_LETTERS)
        {
            if (building.mLetter == c)
            {
                if (terrain)
                {
                    *terrain = building.mTerrain;
                }
                return true;
            }
        }
        return false;
    }

    bool TeamFromLetter(char c, Team* team)
    {
        // strchr also finds the terminating '\0', which would give index 3, so '\0' is turned away
        // first.
        const char* found = c != '\0' ? strchr(TEAM_LETTERS, c) : nullptr;
        if (!found)
        {
            return false;
        }
        *team = static_cast<Team>(found - TEAM_LETTERS);
        return true;
    }

    // Names a character for an error message: tab and blank get a hint about layout, control and
    // non-ASCII bytes are shown in hex, and any other character is quoted.
    std::string DescribeCharacter(char c)
    {
        unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\t')
        {
            return "a tab (indent with blanks)";
        }
        if (c == ' ')
        {
            return "a blank (tiles follow each other without blanks)";
        }
        // Large enough for the longest form, "the byte 0xFF" plus its terminator.
        char text[32];
        if (byte < 0x20 || byte > 0x7e)
        {
            snprintf(text, sizeof(text), "the byte 0x%02X", byte);
        }
        else
        {
            snprintf(text, sizeof(text), "'%c'", c);
        }
        return text;
    }

    std::string Quote(const std::string& text) { return "'" + text + "'"; }

    // Every character that some terrain or building code uses.
    bool IsTerrainCharacter(char c)
    {
        for (const TerrainCode& code : LANDSCAPE_CODES)
        {
            if (code.mCode[0] == c || code.mCode[1] == c)
            {
                return true;
            }
        }
        // Team letters count as terrain characters because they are the second character of a
        // building tile.
        Team owner;
        return IsBuildingLetter(c, nullptr) || TeamFromLetter(c, &owner);
    }

    bool IsUnitCharacter(char c)
    {
        Team team;
        // Same '\0' guard as in TeamFromLetter; team letters are allowed because they form a
        // unit's second character.
        return c == NO_UNIT[0] || (c != '\0' && strchr(UNIT_LETTERS, c)) || TeamFromLetter(c, &team);
    }

    // Which grid the following rows belong to; SECTION_NONE until the first header.
    enum Section
    {
        SECTION_NONE,
        SECTION_TERRAIN,
        SECTION_UNITS
    };

    // Reads the lines of one text; keeps the grids as it finds them.
    class Reader
    {
    public:
        // A tile's two raw characters before decoding, with the position of the first one.
        struct Cell
        {
            char mFirst;
            char mSecond;
            TextPosition mPosition;
        };

        // mStart is the header line; the first row sets mTileCountX and every later row must match
        // it.
        struct Grid
        {
            TextPosition mStart;
            int mTileCountX = 0;
            std::vector<std::vector<Cell>> mRows;
        };

        bool Read(const std::string& text, MapTextError& error);

        Grid mTerrain;
        Grid mUnits;
        // Record that a header was seen even when its grid has no rows; Parse reports an empty
        // terrain grid separately.
        bool mHasTerrain = false;
        bool mHasUnits = false;

    private:
        bool ReadLine(const std::string& line, int lineNumber, MapTextError& error);
        bool ReadRow(Grid& grid, const std::string& line, int lineNumber, MapTextError& error);

        Section mSection = SECTION_NONE;
    };

    MapTextError MakeError(int line, int column, const std::string& message)
    {
        MapTextError error;
        error.mPosition.mLine = line;
        error.mPosition.mColumn = column;
        error.mMessage = message;
        return error;
    }

    bool Reader::Read(const std::string& text, MapTextError& error)
    {
        size_t start = 0;
        int lineNumber = 1;
        // Using <= also reads the piece after the last '\n': a text ending in '\n' yields a final
        // empty line, which is skipped as blank, and an empty text is read as one empty line.
        while (start <= text.size())
        {
            size_t end = text.find('\n', start);
            if (end == std::string::npos)
            {
                end = text.size();
            }
            std::string line = text.substr(start, end - start);
            if (!ReadLine(line, lineNumber, error))
            {
                return false;
            }
            // When end is text.size(), start becomes size + 1 and the loop ends.
            start = end + 1;
            ++lineNumber;
        }
        return true;
    }

    bool Reader::ReadLine(const std::string& rawLine, int lineNumber, MapTextError& error)
    {
        // Editors differ in line ends and keep or strip trailing blanks;
        // neither may change the meaning of a row.
        std::string line = rawLine;
        // Only '\r' and blanks are trimmed; a trailing tab stays and ReadRow reports it as a bad
        // character with its column.
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        {
            line.pop_back();
        }
        size_t firstWritten = line.find_first_not_of(' ');
        // Only whole lines are comments; a '#' after tiles is reported as a bad character.
        if (firstWritten == std::string::npos || line[firstWritten] == '#')
        {
            return true; // blank or comment
        }

        if (line == TERRAIN_HEADER || line == UNITS_HEADER)
        {
            bool terrain = line == TERRAIN_HEADER;
            bool& seen = terrain ? mHasTerrain : mHasUnits;
            if (seen)
            {
                error = MakeError(lineNumber, 1, "a second " + Quote(line) + " grid");
                return false;
            }
            // Terrain must come first, and each header may appear once, so the only accepted order
            // is terrain, then optionally units.
            if (!terrain && !mHasTerrain)
            {
                error = MakeError(lineNumber, 1, "the units grid must follow the terrain grid");
                return false;
            }
            seen = true;
            mSection = terrain ? SECTION_TERRAIN : SECTION_UNITS;
            Grid& grid = terrain ? mTerrain : mUnits;
            // Kept so that later errors about the whole grid can point at its header.
            grid.mStart.mLine = lineNumber;
            grid.mStart.mColumn = 1;
            return true;
        }

        if (mSection == SECTION_NONE)
        {
            error = MakeError(lineNumber, static_cast<int>(firstWritten) + 1,
                              "expected the line " + Quote(TERRAIN_HEADER) + " before the first row");
            return false;
        }
        // The row joins the grid of the most recent header.
        return ReadRow(mSection == SECTION_TERRAIN ? mTerrain : mUnits, line, lineNumber, error);
    }

    bool Reader::ReadRow(Grid& grid, const std::string& line, int lineNumber, MapTextError& error)
    {
        // Checked before the layout so that a tab or a stray '\r' inside a row is reported at its
        // own column.
        for (size_t i = 0; i < line.size(); ++i)
        {
            unsigned char byte = static_cast<unsigned char>(line[i]);
            if (byte < 0x20 || byte > 0x7e)
            {
                error = MakeError(lineNumber, static_cast<int>(i) + 1,
                                  "bad character: " + DescribeCharacter(line[i]));
                return false;
            }
        }

        int rowIndex = static_cast<int>(grid.mRows.size());
        // Checked before the row is added, so MAX_TILE_COUNT rows pass and the next row fails.
        if (rowIndex >= MapText::MAX_TILE_COUNT)
        {
            error = MakeError(lineNumber, 1,
                              "more than " + std::to_string(MapText::MAX_TILE_COUNT) + " rows");
            return false;
        }

        // Odd rows lie half a tile to the right of even ones, as the game
        // draws them; the indent shows it and catches a row that was lost.
        size_t indent = line.find_first_not_of(' ');
        // Even rows start in column 1, odd rows after one blank. The line is never blank here, so
        // `indent` is never npos.
        size_t expectedIndent = rowIndex % 2;
        if (indent != expectedIndent)
        {
            std::string message = "row " + std::to_string(rowIndex) +
                                  (expectedIndent ? " is odd and must start with one blank (odd rows lie half a tile to the right)"
                                                  : " is even and must start in the first column");
            error = MakeError(lineNumber, 1, message);
            return false;
        }

        // A blank between tiles would shift every later pair, so any blank after the indent is an
        // error.
        size_t blank = line.find(' ', indent);
        if (blank != std::string::npos)
        {
            error = MakeError(lineNumber, static_cast<int>(blank) + 1, "bad character: " + DescribeCharacter(' '));
            return false;
        }

        // For example, the odd row " ..ff" is 5 long with indent 1, so cellsLength is 4 and it
        // holds 2 tiles.
        size_t cellsLength = line.size() - indent;
        int tileCount = static_cast<int>(cellsLength / 2);
        if (cellsLength % 2 != 0)
        {
            // line.size() as a 1-based column points at the last character, the unpaired one.
            error = MakeError(lineNumber, static_cast<int>(line.size()),
                              "half a tile: every tile takes two characters");
            return false;
        }
        if (tileCount > MapText::MAX_TILE_COUNT)
        {
            // Points at the first character beyond the limit.
            error = MakeError(lineNumber, static_cast<int>(indent) + 2 * MapText::MAX_TILE_COUNT + 1,
                              "more than " + std::to_string(MapText::MAX_TILE_COUNT) + " tiles in a row");
            return false;
        }
        if (rowIndex == 0)
        {
            grid.mTileCountX = tileCount;
        }
        if (tileCount != grid.mTileCountX)
        {
            // Points at the first tile one of the two rows lacks. For example, with width 5, a
            // 3-tile odd row gives 1 + 6 + 1 = 8, where its fourth tile would begin.
            int column = static_cast<int>(indent) + 2 * std::min(tileCount, grid.mTileCountX) + 1;
            error = MakeError(lineNumber, column,
                              "row " + std::to_string(rowIndex) + " has " + std::to_string(tileCount) +
                                  " tiles, the first row has " + std::to_string(grid.mTileCountX));
            return false;
        }

        std::vector<Cell> cells(tileCount);
        for (int x = 0; x < tileCount; ++x)
        {
            // `at` is 0-based, so the stored column is at + 1.
            size_t at = indent + 2 * x;
            cells[x].mFirst = line[at];
            cells[x].mSecond = line[at + 1];
            cells[x].mPosition.mLine = lineNumber;
            cells[x].mPosition.mColumn = static_cast<int>(at) + 1;
        }
        grid.mRows.push_back(cells);
        return true;
    }

    // Decodes one terrain cell; on failure says what is wrong and where.
    // A character that no code uses is named itself, so that a stray key
    // press is found at once; a pair of known characters that make no code
    // is named as the tile.
    bool CheckCharacter(char c, const TextPosition& at, int offset, bool (*isKnown)(char), MapTextError& error)
    {
        if (isKnown(c))
        {
            return true;
        }
        error = MakeError(at.mLine, at.mColumn + offset, "bad character: " + DescribeCharacter(c));
        return false;
    }

    // A building letter takes its second character as the owner, including n. Otherwise both
    // characters must be known and the pair must match a landscape code. For example, ".f" passes
    // the character checks but gives "unknown terrain '.f'" at the cell's first column.
    bool DecodeTerrain(const Reader::Cell& cell, TerrainType& terrain, Team& owner, MapTextError& error)
    {
        const TextPosition& at = cell.mPosition;
        if (!CheckCharacter(cell.mFirst, at, 0, IsTerrainCharacter, error))
        {
            return false;
        }
        if (IsBuildingLetter(cell.mFirst, &terrain))
        {
            if (!TeamFromLetter(cell.mSecond, &owner))
            {
                error = MakeError(at.mLine, at.mColumn + 1,
                                  "a building's owner is a (allies), x (axis) or n (nobody), not " +
                                      DescribeCharacter(cell.mSecond));
                return false;
            }
            return true;
        }
        if (!CheckCharacter(cell.mSecond, at, 1, IsTerrainCharacter, error))
        {
            return false;
        }
        // Landscape tiles have no owner.
        owner = TEAM_NOBODY;
        for (const TerrainCode& code : LANDSCAPE_CODES)
        {
            if (code.mCode[0] == cell.mFirst && code.mCode[1] == cell.mSecond)
            {
                terrain = code.mTerrain;
                return true;
            }
        }
        std::string tile = std::string(1, cell.mFirst) + cell.mSecond;
        error = MakeError(at.mLine, at.mColumn, "unknown terrain " + Quote(tile));
        return false;
    }

    // Both characters must be unit characters before the pair is read. ".." is an empty cell, and
    // ".a" fails as "unknown unit '.a'" because '.' is no unit letter. A unit's team must be a or
    // x, never n.
    bool DecodeUnit(const Reader::Cell& cell, bool& present, UnitType& type, Team& team, MapTextError& error)
    {
        const TextPosition& at = cell.mPosition;
        if (!CheckCharacter(cell.mFirst, at, 0, IsUnitCharacter, error) ||
            !CheckCharacter(cell.mSecond, at, 1, IsUnitCharacter, error))
        {
            return false;
        }
        if (cell.mFirst == NO_UNIT[0] && cell.mSecond == NO_UNIT[1])
        {
            present = false;
            return true;
        }
        const char* letter = cell.mFirst != '\0' ? strchr(UNIT_LETTERS, cell.mFirst) : nullptr;
        if (!letter)
        {
            std::string tile = std::string(1, cell.mFirst) + cell.mSecond;
            error = MakeError(at.mLine, at.mColumn, "unknown unit " + Quote(tile));
            return false;
        }
        if (!TeamFromLetter(cell.mSecond, &team) || team == TEAM_NOBODY)
        {
            error = MakeError(at.mLine, at.mColumn + 1,
                              "a unit belongs to a (allies) or x (axis), not " + DescribeCharacter(cell.mSecond));
            return false;
        }
        present = true;
        // The letter's index in UNIT_LETTERS, which follows UnitType order; for example, "Ia"
        // gives type 0 with team allies.
        type = static_cast<UnitType>(letter - UNIT_LETTERS);
        return true;
    }
}

MapText::MapText()
{
    // Makes the counts zero, so the getters see an empty map before any Parse.
    Clear();
}

void MapText::Clear()
{
    mTileCountX = 0;
    mTileCountY = 0;
    mTerrainStart.mLine = 0;
    mTerrainStart.mColumn = 0;
    mTiles.clear();
    mUnits.clear();
}

bool MapText::Parse(const std::string& text, MapTextError& error)
{
    // Clearing first keeps the map empty on every failure path. Each later step runs only while
    // `ok` holds, so the first error found is the one kept.
    Clear();
    Reader reader;
    bool ok = reader.Read(text, error);
    if (ok && !reader.mHasTerrain)
    {
        // The terrain grid is required; with no line to name, the error points at 1:1.
        error = MakeError(1, 1, "no " + Quote(TERRAIN_HEADER) + " grid");
        ok = false;
    }
    const Reader::Grid& terrain = reader.mTerrain;
    if (ok && terrain.mRows.empty())
    {
        error = MakeError(terrain.mStart.mLine, 1, "the terrain grid has no rows");
        ok = false;
    }

    int width = terrain.mTileCountX;
    int height = static_cast<int>(terrain.mRows.size());
    if (ok && reader.mHasUnits)
    {
        const Reader::Grid& units = reader.mUnits;
        int unitRows = static_cast<int>(units.mRows.size());
        if (unitRows != height)
        {
            // With too many unit rows, the error points at the first extra row (index `height`);
            // with too few, it points at the units header.
            TextPosition at = unitRows > height ? units.mRows[height][0].mPosition : units.mStart;
            error = MakeError(at.mLine, 1,
                              "the units grid has " + std::to_string(unitRows) + " rows, the terrain grid " +
                                  std::to_string(height));
            ok = false;
        }
        else if (units.mTileCountX != width)
        {
            // mRows[0] exists here because the row counts match and the terrain grid has at least
            // one row.
            error = MakeError(units.mRows[0][0].mPosition.mLine, 1,
                              "the units grid has " + std::to_string(units.mTileCountX) +
                                  " tiles in a row, the terrain grid " + std::to_string(width));
            ok = false;
        }
    }

    // Decoded into locals and swapped in only on success.
    std::vector<Tile> tiles;
    for (int y = 0; ok && y < height; ++y)
    {
        for (int x = 0; ok && x < width; ++x)
        {
            Tile tile;
            tile.mPosition = terrain.mRows[y][x].mPosition;
            ok = DecodeTerrain(terrain.mRows[y][x], tile.mTerrain, tile.mOwner, error);
            tiles.push_back(tile);
        }
    }

    std::vector<MapTextUnit> units;
    // The units grid is optional; without it the map has no units.
    for (int y = 0; ok && reader.mHasUnits && y < height; ++y)
    {
        for (int x = 0; ok && x < width; ++x)
        {
            const Reader::Cell& cell = reader.mUnits.mRows[y][x];
            MapTextUnit unit;
            bool present = false;
            ok = DecodeUnit(cell, present, unit.mType, unit.mTeam, error);
            if (ok && present)
            {
                unit.mTileX = x;
                unit.mTileY = y;
                unit.mPosition = cell.mPosition;
                units.push_back(unit);
            }
        }
    }

    if (!ok)
    {
        return false;
    }
    // Every check passed, so the map takes its new contents.
    mTileCountX = width;
    mTileCountY = height;
    mTerrainStart = terrain.mStart;
    mTiles.swap(tiles);
    mUnits.swap(units);
    return true;
}

// Row-major index; for example, with width 10, tile (3, 2) is 2 * 10 + 3 = 23.
int MapText::GetIndex(int x, int y) const
{
    ASSERT(x >= 0 && x < mTileCountX);
    ASSERT(y >= 0 && y < mTileCountY);
    return y * mTileCountX + x;
}

TerrainType MapText::GetTerrainType(int x, int y) const
{
    return mTiles[GetIndex(x, y)].mTerrain;
}

Team MapText::GetOwner(int x, int y) const
{
    return mTiles[GetIndex(x, y)].mOwner;
}

TextPosition MapText::GetTilePosition(int x, int y) const
{
    return mTiles[GetIndex(x, y)].mPosition;
}

// Buildings get their letter plus the owner's letter; landscape codes ignore `owner`. A terrain in
// neither table trips the assert.
std::string MapText::GetTileCode(TerrainType terrain, Team owner)
{
    for (const BuildingLetter& building : BUILDING_LETTERS)
    {
        if (building.mTerrain == terrain)
        {
            // `owner` indexes TEAM_LETTERS, so it must be a Team value up to TEAM_NOBODY.
            ASSERT(owner >= 0 && owner <= TEAM_NOBODY);
            return std::string(1, building.mLetter) + TEAM_LETTERS[owner];
        }
    }
    for (const TerrainCode& code : LANDSCAPE_CODES)
    {
        if (code.mTerrain == terrain)
        {
            return code.mCode;
        }
    }
    ASSERT(false);
    return "";
}

std::string MapText::GetUnitCode(UnitType type, Team team)
{
    ASSERT(type >= 0 && type < UNIT_TYPE_COUNT);
    // Only allies or axis, since DecodeUnit rejects n for units.
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    return std::string(1, UNIT_LETTERS[type]) + TEAM_LETTERS[team];
}

// For example, "a.map:3:5: unknown terrain '.f'", with the 1-based line and column from the error.
std::string FormatMapTextError(const std::string& fileName, const MapTextError& error)
{
    return fileName + ":" + std::to_string(error.mPosition.mLine) + ":" +
           std::to_string(error.mPosition.mColumn) + ": " + error.mMessage;
}
