/*
 * Builds stored matches from the shipped missions and text maps. Find locates a file by stem and
 * extension below a source folder, and ReadTextMap parses a text map. MatchBlockFromFile turns a
 * parsed map into the board-and-units stream. WholeMatchFromFiles starts a Game from that block
 * with a mission, then writes the mission, players, options and match block in turn. The
 * name-based functions only resolve paths and pass them on, and each builder returns an empty
 * string on any failure.
 */
#include "support/shipped_matches.h"

#include "data_stream/memory_data_stream.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "mapc/map_text.h"
#include "support/shipped_content.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace
{
    namespace fs = std::filesystem;

    std::string Find(const std::string& folder, const std::string& name, const std::string& extension)
    {
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(ShippedContent::Path(folder), error))
        {
            if (entry.path().stem() == name && entry.path().extension() == extension)
                return entry.path().string();
        }
        return std::string();
    }

    bool ReadTextMap(const std::string& path, MapText& map)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        MapTextError error;
        // False when the file does not open or its text does not parse; the parse error itself is
        // not passed on.
        return in && map.Parse(text.str(), error);
    }
}

namespace ShippedMatches
{
    std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(ShippedContent::Path("content/maps"), error))
        {
            const std::string name = entry.path().stem().string();
            // A map counts only when a mission file with the same stem exists anywhere under
            // data/missions.
            if (entry.path().extension() == ".txt" && !Find("data/missions", name, ".mis").empty())
                names.push_back(name);
        }
        // Sorting makes the list independent of the order in which the directory walk yields
        // entries.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string MatchBlock(const std::string& name)
    {
        // A name without a text map gives an empty path, which ReadTextMap cannot open, so the
        // result is empty.
        return MatchBlockFromFile(Find("content/maps", name, ".txt"));
    }

    std::string WholeMatch(const std::string& name, Player::Type allies, Player::Type axis, bool fogOfWar)
    {
        return WholeMatchFromFiles(Find("data/missions", name, ".mis"), Find("content/maps", name, ".txt"), allies,
                                   axis, fogOfWar);
    }

    std::string MatchBlockFromFile(const std::string& textMapPath)
    {
        MapText text;
        if (!ReadTextMap(textMapPath, text))
            return std::string();
        // The board takes the text map's size, and terrain and owner are copied for every tile.
        Map map(text.GetTileCountX(), text.GetTileCountY());
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                map.SetTerrainType(x, y, text.GetTerrainType(x, y));
                map.SetOwner(x, y, text.GetOwner(x, y));
            }
        }
        std::vector<std::unique_ptr<Unit>> units;
        for (const MapTextUnit& placed : text.GetUnits())
        {
            // Ids follow placement order: the third unit in the text map gets id 2, and its tile
            // records that id.
            const UnitId unitId = static_cast<UnitId>(units.size());
            // Units are made without a game; the vector owns them until they have been saved.
            units.emplace_back(new Unit(nullptr, unitId, placed.mType, placed.mTeam, placed.mTileX, placed.mTileY));
            map.SetUnitId(placed.mTileX, placed.mTileY, unitId);
        }
        MemoryDataStream stream;
        map.Save(stream);
        // After the map come the unit count, each unit, and then four ints: the count again,
        // Game::STATE_START_TURN, 1 and TEAM_ALLIES.
        int unitCount = static_cast<int>(units.size());
        stream.Write(&unitCount);
        for (const std::unique_ptr<Unit>& unit : units)
            unit->Save(stream);
        int words[] = {unitCount, Game::STATE_START_TURN, 1, TEAM_ALLIES};
        for (int& word : words)
            stream.Write(&word);
        return stream.GetBytes();
    }

    std::string WholeMatchFromFiles(const std::string& missionPath, const std::string& textMapPath,
                                    Player::Type allies, Player::Type axis, bool fogOfWar)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(missionPath));
        const std::string block = MatchBlockFromFile(textMapPath);
        // A missing mission or an unreadable map gives an empty result before any Game is built.
        if (!mission || block.empty())
            return std::string();
        Player::Type types[TEAM_COUNT] = {allies, axis};
        // Both teams start with new, empty decks.
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        GameOptions options;
        options.SetFogOfWar(fogOfWar);
        MemoryDataStream blockStream(block);
        bool ok = false;
        // The Game reads its board and units from the block just built and reports through ok
        // whether it accepted them.
        Game game(mission.get(), types, decks, options, nullptr, blockStream, ok);
        if (!ok)
            return std::string();
        MemoryDataStream stream;
        // Written in the same order as StoredMatch::Of: mission, players, options, then map, units
        // and state.
        mission->Save(stream);
        game.SavePlayers(stream);
        options.Save(stream);
        game.SaveMapUnitAndGamestate(stream);
        // A stream that failed while writing gives an empty result rather than partial bytes.
        return stream.IsGood() ? stream.GetBytes() : std::string();
    }
}
