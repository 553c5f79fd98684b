/*
 * Loads the versus mission's info, then builds a match on it with the given player types, two new
 * empty decks and the fog option; null when the mission file does not load.
 */
#include "support/versus_mission.h"

#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"

#include <memory>

Game* LoadShippedVersusMission(const std::string& name, Player::Type allies, Player::Type axis, bool fog)
{
    // A relative path, so it resolves against the working folder.
    std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile("data/missions/versus/" + name + ".mis"));
    if (!mission)
        return nullptr;
    Player::Type types[TEAM_COUNT] = {allies, axis};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    GameOptions options;
    options.SetFogOfWar(fog);
    return Game::LoadMap(mission.get(), types, decks, options, nullptr);
}
