/*
 * Tests MapText parsing of the text map format. A "terrain:" grid comes first and an optional
 * "units:" grid may follow; both use two-character tiles, odd rows are indented by one blank, and
 * comment and blank lines are skipped. The tests check decoded terrain, owners and units, the line
 * and column recorded for tiles, the round trip of every tile and unit code, and formatted errors.
 * For each malformed text they check the reported position and message and that nothing half read
 * remains. ParseOk reports a failure through EXPECT and still returns the map.
 */
#include "mapc/map_text.h"

#include <gtest/gtest.h>

namespace
{
    MapText ParseOk(const std::string& text)
    {
        MapText map;
        MapTextError error;
        EXPECT_TRUE(map.Parse(text, error)) << FormatMapTextError("map", error);
        return map;
    }
}

TEST(MapTextTest, ReadsTerrainOwnersAndUnitsRowByRow)
{
    const std::string text =
        "# a small test board\n"
        "terrain:\n"
        "~~~~~~~~\n"
        " ..ffHa^^\n"
        "rr][==Cn\n"
        " FxAaPxHx\n"
        "\n"
        "units:\n"
        "........\n"
        " Ia....Tx\n"
        "......Bx\n"
        " ........\n";
    MapText map = ParseOk(text);
    // Each row has 8 characters after its indent, which is 4 tiles, and there are 4 rows.
    ASSERT_EQ(4, map.GetTileCountX());
    ASSERT_EQ(4, map.GetTileCountY());

    // Landscape pairs are ".." grass, "ff" forest, "^^" mountains, "~~" lake, "rr" river, "]["
    // bridge and "==" road. A building is a capital letter followed by its owner letter, for
    // example "Ha" is the allied capital and "Cn" a city of nobody.
    const TerrainType expected[4][4] = {
        {TERRAIN_TYPE_LAKE, TERRAIN_TYPE_LAKE, TERRAIN_TYPE_LAKE, TERRAIN_TYPE_LAKE},
        {TERRAIN_TYPE_GRASS, TERRAIN_TYPE_FOREST, TERRAIN_TYPE_CAPITAL_CITY, TERRAIN_TYPE_MOUNTAINS},
        {TERRAIN_TYPE_RIVER, TERRAIN_TYPE_BRIDGE, TERRAIN_TYPE_ROAD, TERRAIN_TYPE_CITY},
        {TERRAIN_TYPE_FACTORY, TERRAIN_TYPE_AIRPORT, TERRAIN_TYPE_SEAPORT, TERRAIN_TYPE_CAPITAL_CITY},
    };
    for (int y = 0; y < 4; ++y)
    {
        for (int x = 0; x < 4; ++x)
        {
            EXPECT_EQ(expected[y][x], map.GetTerrainType(x, y)) << x << "," << y;
        }
    }
    EXPECT_EQ(TEAM_ALLIES, map.GetOwner(2, 1));
    EXPECT_EQ(TEAM_NOBODY, map.GetOwner(3, 2));
    EXPECT_EQ(TEAM_AXIS, map.GetOwner(0, 3));
    EXPECT_EQ(TEAM_ALLIES, map.GetOwner(1, 3));
    EXPECT_EQ(TEAM_AXIS, map.GetOwner(3, 3));
    EXPECT_EQ(TEAM_NOBODY, map.GetOwner(1, 1)); // landscape has no owner

    // Line 4 is row 1, indented by one blank: its third tile starts in column 6.
    EXPECT_EQ(4, map.GetTilePosition(2, 1).mLine);
    // Column 6 comes from the blank at 1 plus two tiles at 2 to 5.
    EXPECT_EQ(6, map.GetTilePosition(2, 1).mColumn);
    EXPECT_EQ(2, map.GetTerrainStart().mLine);

    const std::vector<MapTextUnit>& units = map.GetUnits();
    ASSERT_EQ(3u, units.size());
    EXPECT_EQ(UNIT_TYPE_INFANTRY, units[0].mType);
    EXPECT_EQ(TEAM_ALLIES, units[0].mTeam);
    EXPECT_EQ(0, units[0].mTileX);
    EXPECT_EQ(1, units[0].mTileY);
    EXPECT_EQ(10, units[0].mPosition.mLine);
    EXPECT_EQ(2, units[0].mPosition.mColumn);
    EXPECT_EQ(UNIT_TYPE_TANK, units[1].mType);
    EXPECT_EQ(TEAM_AXIS, units[1].mTeam);
    EXPECT_EQ(3, units[1].mTileX);
    EXPECT_EQ(1, units[1].mTileY);
    EXPECT_EQ(UNIT_TYPE_BOMBER, units[2].mType);
    EXPECT_EQ(3, units[2].mTileX);
    EXPECT_EQ(2, units[2].mTileY);
}

TEST(MapTextTest, LineEndsTrailingBlanksAndMissingUnitsGridChangeNothing)
{
    MapText plain = ParseOk("terrain:\n....\n ....\n....\n");
    // CRLF endings, trailing blanks and a missing final newline must still give 2 tiles by 3 rows.
    MapText windows = ParseOk("terrain:\r\n....  \r\n ....\r\n....");
    EXPECT_EQ(2, windows.GetTileCountX());
    EXPECT_EQ(3, windows.GetTileCountY());
    EXPECT_TRUE(plain.GetUnits().empty());
    EXPECT_TRUE(windows.GetUnits().empty());
}

TEST(MapTextTest, EveryUnitLetterReadsAsItsType)
{
    // One letter per unit type, in enum order; the code is the letter followed by the team letter,
    // such as "Ix".
    const char letters[] = "ITASKFZPNWCDHBM";
    for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
    {
        std::string code = MapText::GetUnitCode(static_cast<UnitType>(type), TEAM_AXIS);
        EXPECT_EQ(std::string(1, letters[type]) + "x", code);
        // The unit lands on tile 1 of the indented row 1.
        MapText map = ParseOk("terrain:\n....\n ....\nunits:\n....\n .." + code + "\n");
        ASSERT_EQ(1u, map.GetUnits().size());
        EXPECT_EQ(type, map.GetUnits()[0].mType);
        EXPECT_EQ(TEAM_AXIS, map.GetUnits()[0].mTeam);
    }
}

TEST(MapTextTest, TileCodesReadBackAsTheirTerrain)
{
    for (int terrain = 0; terrain < TERRAIN_TYPE_COUNT; ++terrain)
    {
        // The loop runs over TEAM_ALLIES to TEAM_NOBODY as consecutive enum values.
        for (int owner = TEAM_ALLIES; owner <= TEAM_NOBODY; ++owner)
        {
            std::string code = MapText::GetTileCode(static_cast<TerrainType>(terrain), static_cast<Team>(owner));
            ASSERT_EQ(2u, code.size());
            MapText map = ParseOk("terrain:\n" + code + "\n");
            EXPECT_EQ(terrain, map.GetTerrainType(0, 0)) << code;
            // Only types from CITY to SEAPORT in enum order keep an owner; any other terrain reads
            // back with TEAM_NOBODY.
            bool building = terrain >= TERRAIN_TYPE_CITY && terrain <= TERRAIN_TYPE_SEAPORT;
            EXPECT_EQ(building ? owner : TEAM_NOBODY, map.GetOwner(0, 0)) << code;
        }
    }
}

// A malformed text with the expected 1-based line, column and message fragment. mText is a
// std::string, so entries such as TooManyTiles can build their text when the suite is set up.
struct BadText
{
    const char* mName;
    std::string mText;
    int mLine;
    int mColumn;
    std::string mMessagePart;
};

// Gives gtest the entry's name when it prints a parameter.
void PrintTo(const BadText& bad, std::ostream* out)
{
    *out << bad.mName;
}

class MapTextErrorTest : public testing::TestWithParam<BadText>
{
};

TEST_P(MapTextErrorTest, ReportsLineColumnAndCause)
{
    const BadText& bad = GetParam();
    MapText map;
    MapTextError error;
    ASSERT_FALSE(map.Parse(bad.mText, error));
    EXPECT_EQ(bad.mLine, error.mPosition.mLine) << error.mMessage;
    EXPECT_EQ(bad.mColumn, error.mPosition.mColumn) << error.mMessage;
    EXPECT_NE(std::string::npos, error.mMessage.find(bad.mMessagePart)) << error.mMessage;
    // A failed read leaves nothing half read behind.
    EXPECT_EQ(0, map.GetTileCountX());
    // Even after rows were read before the fault, the map must report an empty grid.
    EXPECT_EQ(0, map.GetTileCountY());
    EXPECT_TRUE(map.GetUnits().empty());
}

// In TooManyTiles the row has MAX_TILE_COUNT + 1 tiles, and the fault is reported at column 2 *
// MAX_TILE_COUNT + 1, the first character of the first tile too many.
INSTANTIATE_TEST_SUITE_P(
    BadTexts, MapTextErrorTest,
    testing::Values(
        BadText{"Empty", "", 1, 1, "no 'terrain:' grid"},
        BadText{"OnlyComments", "# nothing\n\n", 1, 1, "no 'terrain:' grid"},
        BadText{"RowBeforeHeader", "\n  ....\n", 2, 3, "expected the line 'terrain:'"},
        BadText{"NoRows", "terrain:\n# none\n", 1, 1, "no rows"},
        BadText{"UnknownCharacter", "terrain:\n....\n ..q.\n", 3, 4, "bad character: 'q'"},
        BadText{"UnknownSecondCharacter", "terrain:\n....\n ...?\n", 3, 5, "bad character: '?'"},
        BadText{"LowerCaseBuilding", "terrain:\n..ca\n", 2, 3, "bad character: 'c'"},
        BadText{"MixedPair", "terrain:\n..f.\n", 2, 3, "unknown terrain 'f.'"},
        BadText{"Tab", "terrain:\n..\t.\n", 2, 3, "a tab"},
        BadText{"ControlByte", "terrain:\n...\x01\n", 2, 4, "0x01"},
        BadText{"NonAscii", "terrain:\n..\xc3\xa9\n", 2, 3, "0xC3"},
        BadText{"BlankInsideRow", "terrain:\n.. ..\n", 2, 3, "a blank"},
        BadText{"BlankInsideOddRow", "terrain:\n....\n .. .\n", 3, 4, "a blank"},
        BadText{"BadOwner", "terrain:\n..Cq\n", 2, 4, "owner is a (allies), x (axis) or n (nobody)"},
        BadText{"OddRowNotIndented", "terrain:\n....\n....\n", 3, 1, "row 1 is odd"},
        BadText{"EvenRowIndented", "terrain:\n....\n ....\n ....\n", 4, 1, "row 2 is even"},
        BadText{"OddRowTwoBlanks", "terrain:\n....\n  ....\n", 3, 1, "row 1 is odd"},
        BadText{"HalfTile", "terrain:\n.....\n", 2, 5, "half a tile"},
        BadText{"ShortRow", "terrain:\n......\n ....\n", 3, 6, "row 1 has 2 tiles, the first row has 3"},
        BadText{"LongRow", "terrain:\n....\n ......\n", 3, 6, "row 1 has 3 tiles, the first row has 2"},
        BadText{"SecondTerrainGrid", "terrain:\n....\nterrain:\n", 3, 1, "a second 'terrain:' grid"},
        BadText{"UnitsFirst", "units:\n....\n", 1, 1, "must follow the terrain grid"},
        BadText{"UnitsTooFewRows", "terrain:\n....\n ....\nunits:\n....\n", 4, 1,
                "units grid has 1 rows, the terrain grid 2"},
        BadText{"UnitsTooManyRows", "terrain:\n....\nunits:\n....\n ....\n", 5, 1,
                "units grid has 2 rows, the terrain grid 1"},
        BadText{"UnitsNarrower", "terrain:\n....\nunits:\n..\n", 4, 1, "units grid has 1 tiles in a row"},
        BadText{"UnknownUnit", "terrain:\n....\nunits:\n..Qa\n", 4, 3, "bad character: 'Q'"},
        BadText{"TeamLetterAsUnit", "terrain:\n....\nunits:\n..aI\n", 4, 3, "unknown unit 'aI'"},
        BadText{"NeutralUnit", "terrain:\n....\nunits:\n..In\n", 4, 4, "a unit belongs to a (allies) or x (axis)"},
        BadText{"UnitWithoutTeam", "terrain:\n....\nunits:\nI...\n", 4, 2, "a unit belongs to"},
        BadText{"TooManyTiles", "terrain:\n" + std::string(2 * (MapText::MAX_TILE_COUNT + 1), '.') + "\n", 2,
                2 * MapText::MAX_TILE_COUNT + 1, "more than " + std::to_string(MapText::MAX_TILE_COUNT) + " tiles"}),
    [](const testing::TestParamInfo<BadText>& info) { return info.param.mName; });

TEST(MapTextTest, TooManyRowsIsRefusedAtTheFirstRowTooMany)
{
    std::string text = "terrain:\n";
    // This writes MAX_TILE_COUNT + 1 rows after the header, indenting the odd ones so that only
    // the count is wrong.
    for (int y = 0; y <= MapText::MAX_TILE_COUNT; ++y)
    {
        text += (y % 2 ? " ...." : "....");
        text += "\n";
    }
    MapText map;
    MapTextError error;
    ASSERT_FALSE(map.Parse(text, error));
    EXPECT_EQ(MapText::MAX_TILE_COUNT + 2, error.mPosition.mLine);
    EXPECT_NE(std::string::npos, error.mMessage.find("more than " + std::to_string(MapText::MAX_TILE_COUNT) + " rows")) << error.mMessage;
}

TEST(MapTextTest, ErrorsAreFormattedForEditors)
{
    MapTextError error;
    error.mPosition.mLine = 7;
    error.mPosition.mColumn = 12;
    error.mMessage = "unknown terrain 'q.'";
    // The format is path, line and column, each followed by a colon, then a blank and the message.
    EXPECT_EQ("maps/duel.txt:7:12: unknown terrain 'q.'", FormatMapTextError("maps/duel.txt", error));
}
