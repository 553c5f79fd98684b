// Writes the binary starting points of the fuzzers with the game's own
// writers, so that the seeds follow the formats as they change:
//   seed_writer OUTPUT_FOLDER
// makes OUTPUT_FOLDER/<target>/<name> for each binary reader, from the
// shipped text maps, missions and cards and a few small hand-made cases.
#include "data_stream/memory_data_stream.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game_settings.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/unit.h"
#include "mapc/map_text.h"
#include "event_system/event_queue.h"
#include "game/chat_events.h"
#include "game/game_commands.h"
#include "support/shipped_content.h"
#include "support/shipped_matches.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    struct NamedMap
    {
        std::string mName;
        std::unique_ptr<Map> mMap;
        std::vector<MapTextUnit> mUnits;
    };

    bool WriteSeed(const fs::path& folder, const std::string& target, const std::string& name,
                   const std::string& bytes)
    {
        const fs::path targetFolder = folder / target;
        std::error_code error;
        fs::create_directories(targetFolder, error);
        std::ofstream out(targetFolder / name, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return static_cast<bool>(out);
    }

    // The board of a text map, with its units numbered in reading order.
    std::unique_ptr<Map> MapFromText(const MapText& text)
    {
        std::unique_ptr<Map> map(new Map(text.GetTileCountX(), text.GetTileCountY()));
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                map->SetTerrainType(x, y, text.GetTerrainType(x, y));
                map->SetOwner(x, y, text.GetOwner(x, y));
            }
        }
        UnitId id = 0;
        for (const MapTextUnit& unit : text.GetUnits())
            map->SetUnitId(unit.mTileX, unit.mTileY, id++);
        return map;
    }

    bool ReadTextMap(const std::string& path, NamedMap& named)
    {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        MapText mapText;
        MapTextError error;
        if (!in || !mapText.Parse(text.str(), error))
        {
            std::fprintf(stderr, "%s\n", FormatMapTextError(path, error).c_str());
            return false;
        }
        named.mName = fs::path(path).stem().string();
        named.mMap = MapFromText(mapText);
        named.mUnits = mapText.GetUnits();
        return true;
    }

    std::vector<NamedMap> HandMadeMaps()
    {
        std::vector<NamedMap> maps;
        maps.push_back({"one_tile", std::unique_ptr<Map>(new Map(1, 1)), {}});
        std::unique_ptr<Map> small(new Map(4, 3));
        small->SetTerrainType(1, 1, TERRAIN_TYPE_CAPITAL_CITY);
        small->SetOwner(1, 1, TEAM_ALLIES);
        small->SetTerrainType(2, 1, TERRAIN_TYPE_FACTORY);
        small->SetOwner(2, 1, TEAM_AXIS);
        small->SetUnitId(2, 1, 0);
        small->SetUnitId(1, 1, 1);
        const std::vector<MapTextUnit> units = {
            {UNIT_TYPE_TRANSPORT_SHIP, TEAM_AXIS, 2, 1, {0, 0}},
            {UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1, {0, 0}},
        };
        maps.push_back({"small", std::move(small), units});
        return maps;
    }

    std::string MapBlock(const Map& map)
    {
        MemoryDataStream stream;
        map.Save(stream);
        return stream.GetBytes();
    }

    // The map block and the unit records of a match block, units numbered
    // as on the map.
    std::string MapBlockAndUnits(const NamedMap& named)
    {
        MemoryDataStream stream;
        named.mMap->Save(stream);
        UnitId id = 0;
        for (const MapTextUnit& placed : named.mUnits)
        {
            Unit unit(nullptr, id++, placed.mType, placed.mTeam, placed.mTileX, placed.mTileY);
            unit.Save(stream);
        }
        return stream.GetBytes();
    }

    // The files with the given extension in the subfolders of a shipped
    // folder, sorted so that the seeds come out the same every run.
    std::vector<fs::path> ShippedFiles(const std::string& folder, const std::string& extension)
    {
        std::vector<fs::path> files;
        std::error_code error;
        for (const fs::directory_entry& entry :
             fs::recursive_directory_iterator(ShippedContent::Path(folder), error))
        {
            if (entry.is_regular_file() && entry.path().extension() == extension)
                files.push_back(entry.path());
        }
        std::sort(files.begin(), files.end());
        return files;
    }

    bool WriteMissionSeeds(const fs::path& folder)
    {
        bool ok = true;
        for (const fs::path& path : ShippedFiles("data/missions", ".mis"))
        {
            std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(path.string()));
            if (!mission)
            {
                std::fprintf(stderr, "%s: cannot be read\n", path.c_str());
                ok = false;
                continue;
            }
            MemoryDataStream stream;
            mission->Save(stream);
            ok = WriteSeed(folder, "mission_record", path.stem().string(), stream.GetBytes()) && ok;
        }
        return ok;
    }

    // A deck of every card, in every state.
    bool WriteDeckSeed(const fs::path& folder)
    {
        Deck deck;
        int index = 0;
        for (const std::string& name : ShippedContent::CardNames())
        {
            Card* card = CardFactory::GetSingleton()->CreateCard(name);
            if (!card)
                return false;
            deck.AddCard(card);
            deck.SetCardState(index, static_cast<Deck::CardState>(index % 3));
            ++index;
        }
        MemoryDataStream stream;
        deck.Save(stream);
        return WriteSeed(folder, "deck_record", "every_card", stream.GetBytes());
    }

    // A campaign half-way: missions won with a few stars, cards won, some
    // of them in the deck. Empty when a card cannot be made.
    std::string HalfWayCampaign()
    {
        CampaignProgress campaign("Commander", "campaign.sav");
        const char* const missions[] = {"Alpha", "Bravo", "Charlie"};
        int stars = 1;
        for (const char* mission : missions)
            campaign.GetMissionProgress(mission)->SetStars(stars++);
        for (const std::string& name : ShippedContent::CardNames())
        {
            Card* card = CardFactory::GetSingleton()->CreateCard(name);
            if (!card)
                return std::string();
            campaign.AddCard(card);
        }
        campaign.DetermineRank();
        campaign.SetCardInDeck(0, true);
        MemoryDataStream stream;
        campaign.Save(stream);
        return stream.GetBytes();
    }

    bool WriteCampaignSeed(const fs::path& folder)
    {
        const std::string campaign = HalfWayCampaign();
        return !campaign.empty() && WriteSeed(folder, "campaign_record", "half_way", campaign);
    }

    // The seed of the random generator, then the match.
    std::string NetworkStart(const std::string& match)
    {
        MemoryDataStream stream;
        int seed = 12345;
        stream.Write(&seed);
        return stream.GetBytes() + match;
    }

    // Each shipped mission's map file, and the mission started by two
    // people, by a person against the computer and over the network.
    bool WriteWholeMatchSeeds(const fs::path& folder)
    {
        struct Sides
        {
            const char* mName;
            Player::Type mAllies;
            Player::Type mAxis;
            bool mFogOfWar;
        };
        const Sides sides[] = {
            {"hotseat", Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER, false},
            {"cpu", Player::TYPE_LOCAL_USER, Player::TYPE_CPU, true},
            {"network", Player::TYPE_LOCAL_USER, Player::TYPE_REMOTE_USER, true},
        };
        bool ok = true;
        for (const std::string& name : ShippedMatches::Names())
        {
            for (const Sides& side : sides)
            {
                const std::string match = ShippedMatches::WholeMatch(name, side.mAllies, side.mAxis, side.mFogOfWar);
                if (match.empty())
                {
                    std::fprintf(stderr, "%s: the mission cannot be started\n", name.c_str());
                    ok = false;
                    continue;
                }
                ok = WriteSeed(folder, "whole_match", name + "_" + side.mName, match) && ok;
                // Its damage bytes leave the match whole.
                const std::string undamaged("\xff\x00\x00", 3);
                ok = WriteSeed(folder, "played_match", name + "_" + side.mName, match + undamaged) && ok;
                if (side.mAxis == Player::TYPE_REMOTE_USER)
                    ok = WriteSeed(folder, "network_start", name, NetworkStart(match)) && ok;
            }
            ok = WriteSeed(folder, "map_file", name, ShippedMatches::MatchBlock(name)) && ok;
        }
        return ok;
    }

    // A save file as the load screen finds it: the header, the campaign
    // record when there is one, then the match when there is one.
    std::string SaveFile(const std::string& gameType, const std::string& campaign, const std::string& match)
    {
        MemoryDataStream stream;
        std::string title = "fuzz";
        std::string missionName = match.empty() ? "" : "Skirmish";
        std::string type = gameType;
        bool hasCampaign = !campaign.empty();
        bool hasGame = !match.empty();
        stream.Write(&title);
        stream.Write(&missionName);
        stream.Write(&type);
        stream.Write(&hasCampaign);
        stream.Write(&hasGame);
        return stream.GetBytes() + campaign + match;
    }

    // The input of the save game fuzzer: the file, whose tail holds
    // commands to play into the match, and the length of those commands
    // in the last two bytes.
    std::string WithCommands(const std::string& file, const std::string& commands)
    {
        const size_t length = commands.size();
        if (length > 0xFFFF)
            return std::string();
        const char tail[2] = {static_cast<char>(length >> 8), static_cast<char>(length & 0xFF)};
        return file + commands + std::string(tail, 2);
    }

    // Save files of the shipped missions against the computer, of the
    // network fuzzer's small board with the allies' turn to play, as a
    // versus and a campaign battle, and of a campaign alone.
    bool WriteSaveGameSeeds(const fs::path& folder, const std::string& turn)
    {
        bool ok = true;
        for (const std::string& name : ShippedMatches::Names())
        {
            const std::string match = ShippedMatches::WholeMatch(name, Player::TYPE_LOCAL_USER, Player::TYPE_CPU, true);
            ok = !match.empty() &&
                 WriteSeed(folder, "save_game", name + "_cpu", WithCommands(SaveFile("vs cpu", "", match), "")) && ok;
        }
        const std::string front = ShippedMatches::WholeMatchFromFiles(
            ShippedContent::Path("data/missions/versus/skirmish.mis"),
            ShippedContent::Path("tests/fixtures/fuzz/maps/front.txt"), Player::TYPE_LOCAL_USER, Player::TYPE_CPU,
            true);
        const std::string campaign = HalfWayCampaign();
        if (front.empty() || campaign.empty())
            return false;
        ok = WriteSeed(folder, "save_game", "front_cpu", WithCommands(SaveFile("vs cpu", "", front), turn)) && ok;
        ok = WriteSeed(folder, "save_game", "front_campaign",
                       WithCommands(SaveFile("campaign", campaign, front), turn)) && ok;
        return WriteSeed(folder, "save_game", "campaign_only", WithCommands(SaveFile("campaign", campaign, ""), "")) &&
               ok;
    }

    template <typename E>
    void AppendMessage(MemoryDataStream& stream, int channel, const E& record)
    {
        stream.Write(&channel);
        EventQueue::WriteEvent(record, stream);
    }

    // What the other computer sends on the board of the network fuzzer
    // (tests/fixtures/fuzz/maps/front.txt), whose units are numbered in
    // reading order: the allies' moves, a chat line and the end of their turn.
    bool WriteNetworkMessageSeeds(const fs::path& folder)
    {
        MemoryDataStream turn;
        AppendMessage(turn, 0, GameCommand::MoveUnit(0, 2, 1));
        AppendMessage(turn, 0, GameCommand::Wait(0));
        AppendMessage(turn, 0, GameCommand::MoveUnit(1, 4, 3));
        AppendMessage(turn, 0, GameCommand::UndoMove());
        AppendMessage(turn, 0, GameCommand::BuyUnit(3, 1, UNIT_TYPE_INFANTRY));
        AppendMessage(turn, 0, GameCommand::Attack(4, 10));
        AppendMessage(turn, 0, GameCommand::LoadUnitForTransport(5, 2));
        AppendMessage(turn, 0, GameCommand::UnloadUnitFromTransport(2, 0, DIRECTION_LEFT));
        AppendMessage(turn, 0, GameCommand::MergeUnits(7, 0));
        AppendMessage(turn, 0, GameCommand::PlayCard(0));
        AppendMessage(turn, 1, ChatEvent::Say("Your move.", TEAM_ALLIES));
        AppendMessage(turn, 0, GameCommand::EndTurn());
        bool ok = WriteSeed(folder, "network_messages", "allies_turn", turn.GetBytes());
        // The same turn played on a saved match of that board.
        const std::string saved = ShippedMatches::WholeMatchFromFiles(
            ShippedContent::Path("data/missions/versus/skirmish.mis"),
            ShippedContent::Path("tests/fixtures/fuzz/maps/front.txt"), Player::TYPE_LOCAL_USER, Player::TYPE_CPU,
            true);
        ok = !saved.empty() && WriteSeed(folder, "saved_match_commands", "front_allies_turn", saved + turn.GetBytes()) &&
             ok;
        ok = WriteSaveGameSeeds(folder, turn.GetBytes()) && ok;

        MemoryDataStream chat;
        AppendMessage(chat, 1, ChatEvent::Say("Hello", TEAM_ALLIES));
        AppendMessage(chat, 7, GameCommand::EndTurn());
        AppendMessage(chat, 0, GameCommand::EndTurn());
        return WriteSeed(folder, "network_messages", "chat_and_stray_channel", chat.GetBytes()) && ok;
    }

    bool WriteSettingsSeed(const fs::path& folder)
    {
        GameSettings settings;
        MemoryDataStream stream;
        settings.Save(stream);
        return WriteSeed(folder, "game_settings", "defaults", stream.GetBytes());
    }
}

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    const fs::path folder = argv[1];
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    std::vector<NamedMap> maps = HandMadeMaps();
    bool ok = true;
    for (const fs::path& path : ShippedFiles("content/maps", ".txt"))
    {
        NamedMap named;
        if (ReadTextMap(path.string(), named))
            maps.push_back(std::move(named));
        else
            ok = false;
    }
    for (const NamedMap& named : maps)
    {
        ok = WriteSeed(folder, "map_block", named.mName, MapBlock(*named.mMap)) && ok;
        ok = WriteSeed(folder, "match_block_units", named.mName, MapBlockAndUnits(named)) && ok;
    }
    ok = WriteMissionSeeds(folder) && ok;
    ok = WriteDeckSeed(folder) && ok;
    ok = WriteCampaignSeed(folder) && ok;
    ok = WriteSettingsSeed(folder) && ok;
    ok = WriteWholeMatchSeeds(folder) && ok;
    ok = WriteNetworkMessageSeeds(folder) && ok;
    return ok ? 0 : 1;
}
