/*
 * Starts the built match on the fixture skirmish mission; null when the mission fails to load.
 */
#include "check_match.h"

std::unique_ptr<Game> StartCheckMatch(const MatchBuilder& match, const GameOptions& options)
{
    std::unique_ptr<MissionInfo> mission = LoadFixtureMission("checks/skirmish.mis");
    if (!mission)
        return nullptr;
    return match.Start(*mission, options);
}
