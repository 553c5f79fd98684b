/*
 * Gives the optional scenario hooks their do-nothing defaults and maps the driver's MODE argument
 * to a scenario: hotseat and cpu share the local versus scenario on different missions and
 * players, while host and guest share the network one.
 */
#include "match_scenario.h"

#include "versus_scenarios.h"

MatchScenario::~MatchScenario() = default;

void MatchScenario::CheckEnd(TestPlayer&)
{
}

bool MatchScenario::MayEndRun(TestPlayer&)
{
    return true;
}

void MatchScenario::WriteResult(std::ostream&) const
{
}

// Every kind of run the driver knows, by its MODE argument.
std::unique_ptr<MatchScenario> MakeScenario(const std::string& mode)
{
    if (mode == "hotseat")
        return std::make_unique<LocalVersusScenario>("outpost", Player::TYPE_LOCAL_USER);
    if (mode == "cpu")
        return std::make_unique<LocalVersusScenario>("holdout", Player::TYPE_CPU);
    // Both network modes build the same scenario class, and the flag is true only for the host.
    if (mode == "host" || mode == "guest")
        return std::make_unique<NetworkVersusScenario>(mode == "host");
    return nullptr;
}
