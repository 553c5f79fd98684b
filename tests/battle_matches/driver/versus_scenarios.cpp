/*
 * Scenarios for the match driver. Each one decides how a versus match starts, what the test player
 * does on each resting local turn, what must hold at the mission's end and when the run may stop.
 * Each passes its play and result through a VersusPlay. The local one fixes the draws and starts a
 * match at one computer. The network one hosts or joins through a port file, and its two ends hand
 * the match's end over through a mark file beside that port file, so StartMatch must come before
 * CheckEnd and MayEndRun.
 */
#include "versus_scenarios.h"

#include "match_start.h"
#include "test_player.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"
#include "utils/math.h"

#include <fstream>

namespace
{
    // The network matches' mission, a fixture beside the host's shipped
    // ones.
    const char* const MISSION = "outpost";
    const unsigned int MATCH_SEED = 1;

    // The allies won: they hold the axis capital or the axis has no unit
    // left.
    void CheckAlliesWon(TestPlayer& player)
    {
        const Game& game = player.GetGame();
        const Map* map = game.GetMap();
        // Starts true, and any capital tile not held by the allies clears it, so the allies' own
        // capital counts too; a map with no capital counts as taken.
        bool capitalTaken = true;
        for (int y = 0; y < map->GetTileCountY(); ++y)
            for (int x = 0; x < map->GetTileCountX(); ++x)
                if (map->GetTerrainType(x, y) == TERRAIN_TYPE_CAPITAL_CITY && map->GetOwner(x, y) != TEAM_ALLIES)
                    capitalTaken = false;
        bool axisLeft = false;
        for (int i = 0; i < game.GetUnitCount(); ++i)
            axisLeft = axisLeft || game.GetUnitByIndex(i)->GetTeam() == TEAM_AXIS;
        // Fails only when a capital is still out of allied hands and at least one axis unit
        // remains; either condition alone is enough to pass.
        if (!capitalTaken && axisLeft)
            player.Fail("the mission ended, but the allies have not won");
    }
}

LocalVersusScenario::LocalVersusScenario(const std::string& mission, Player::Type axis)
    : mMission(mission), mAxis(axis),
      mPlay(axis == Player::TYPE_CPU ? VersusPlay::Reinforcement::ALL_OUT : VersusPlay::Reinforcement::INFANTRY)
{
}

Game* LocalVersusScenario::StartMatch(const MatchOptions&)
{
    // A fixed seed set before the match starts, so every run draws the same.
    SeedRandom(MATCH_SEED);
    return StartLocalVersusMatch(mMission, Player::TYPE_LOCAL_USER, mAxis);
}

void LocalVersusScenario::Act(TestPlayer& player)
{
    if (VersusPlay::SkipBanner(player) || !player.IsLocalTurnResting())
        return;
    if (player.GetGame().GetCurrentTeam() == TEAM_ALLIES)
        mPlay.PlayTurn(player);
    else
        mPlay.EndTurn(player);
}

void LocalVersusScenario::CheckEnd(TestPlayer& player)
{
    // The computer may win; the axis that only ends its turns never does.
    if (mAxis == Player::TYPE_LOCAL_USER)
        CheckAlliesWon(player);
}

void LocalVersusScenario::WriteResult(std::ostream& out) const
{
    mPlay.WriteResult(out);
}

NetworkVersusScenario::NetworkVersusScenario(bool host) : mHost(host)
{
}

Game* NetworkVersusScenario::StartMatch(const MatchOptions& options)
{
    // Kept for GetOverMark; both ends are given the same port file path, so both name the same
    // mark.
    mPortFile = options.portFile;
    return mHost ? HostNetworkVersusMatch(MISSION, options.portFile) : JoinNetworkVersusMatch(options.portFile);
}

void NetworkVersusScenario::Act(TestPlayer& player)
{
    if (VersusPlay::SkipBanner(player) || !player.IsLocalTurnResting())
        return;
    if (mHost)
        mPlay.PlayTurn(player);
    else
        mPlay.EndTurn(player);
}

void NetworkVersusScenario::CheckEnd(TestPlayer& player)
{
    CheckAlliesWon(player);
    // Only the guest leaves the mark, and only after its own check.
    if (!mHost)
        std::ofstream(GetOverMark()) << "over\n";
}

bool NetworkVersusScenario::MayEndRun(TestPlayer& player)
{
    // The host stays until the guest's mark exists; the guest stays until the host's closing shows
    // as a disconnection.
    if (mHost)
        return std::ifstream(GetOverMark()).good();
    return player.GetGame().IsDisconnected();
}

std::string NetworkVersusScenario::GetOverMark() const
{
    // For example, "host/port.txt" gives "host/port.txt.guest-over"; before StartMatch the name is
    // just the suffix.
    return mPortFile + ".guest-over";
}

void NetworkVersusScenario::WriteResult(std::ostream& out) const
{
    mPlay.WriteResult(out);
}
