/*
 * Compiles a map text file into the game's binary map. It reads the file, parses it and checks it
 * against the game's rules, rebuilds it as a live match, and saves that match's map. Every failure
 * stops the run with one message naming the file at fault. The output file is opened only after
 * the text has passed all checks.
 */
#include "mapc/map_compiler.h"

#include "data_stream/file_data_stream.h"
#include "game/game.h"
#include "game/game_commands.h"
#include "game/map.h"
#include "mapc/map_checks.h"
#include "mapc/map_text.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace
{
    bool ReadText(const std::string& path, std::string& text)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened is reported by CompileMap as unreadable; binary mode hands
        // the parser the bytes unchanged.
        if (!in)
        {
            return false;
        }
        std::ostringstream contents;
        contents << in.rdbuf();
        text = contents.str();
        return !in.bad();
    }

    // Terrain and owners go straight into the map, as the editor paints
    // them; units are created through commands like every other change of
    // the match, which also hands out their ids in creation order.
    std::unique_ptr<Game> BuildMatch(const MapText& text)
    {
        std::unique_ptr<Game> game(Game::CreateNewMap(text.GetTileCountX(), text.GetTileCountY()));
        Map* map = game->GetMap();
        for (int y = 0; y < text.GetTileCountY(); ++y)
        {
            for (int x = 0; x < text.GetTileCountX(); ++x)
            {
                map->SetTerrainType(x, y, text.GetTerrainType(x, y));
                map->SetOwner(x, y, text.GetOwner(x, y));
            }
        }
        for (const MapTextUnit& unit : text.GetUnits())
        {
            game->AddCommand(GameCommand::CreateUnit(unit.mType, unit.mTeam, unit.mTileX, unit.mTileY));
        }
        // The match is returned only after its commands are flushed, since CompileMap compares its
        // unit count right after.
        game->FlushCommands();
        return game;
    }
}

bool CompileMap(const std::string& textPath, const std::string& mapPath, std::string& message)
{
    std::string contents;
    if (!ReadText(textPath, contents))
    {
        message = textPath + ": cannot be read";
        return false;
    }
    MapText text;
    MapTextError error;
    // Parse and the checks share one error, and || skips the checks after a failed parse, so the
    // message names either the parse fault or the first rule broken.
    if (!text.Parse(contents, error) || !CheckMapText(text, error))
    {
        message = FormatMapTextError(textPath, error);
        return false;
    }

    std::unique_ptr<Game> game = BuildMatch(text);
    // Each unit line issues one create command, so a smaller count means the match turned some
    // down, e.g. 12 units in the text but 11 in the match.
    if (game->GetUnitCount() != static_cast<int>(text.GetUnits().size()))
    {
        message = textPath + ": the match refused some of the units";
        return false;
    }

    FileDataStream stream(DataStream::WRITE, mapPath);
    // Commit comes last, so a stream that opened but failed to save is never committed.
    if (!stream.IsGood() || !game->SaveMap(stream) || !stream.Commit())
    {
        message = mapPath + ": cannot be written";
        return false;
    }
    return true;
}
