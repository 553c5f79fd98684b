#pragma once

#include "match_scenario.h"
#include "versus_play.h"

#include "game/player.h"

#include <string>

// Versus matches on the shipped "skirmish", played to the mission's end:
// the allies play (VersusPlay) at this computer; the axis is the computer's
// ("cpu": the allies get no reinforcements, so that it wins soon), or
// played here too and only ends its turns ("hotseat").
class LocalVersusScenario : public MatchScenario
{
public:
    explicit LocalVersusScenario(Player::Type axis);

    Game* StartMatch(const MatchOptions& options) override;
    void Act(TestPlayer& player) override;
    void CheckEnd(TestPlayer& player) override;
    void WriteResult(std::ostream& out) const override;

private:
    Player::Type mAxis;
    VersusPlay mPlay;
};

// One end of a network match on "skirmish": the host plays the allies as
// above, the guest the axis, ending its turns. Whichever end sees the
// mission's end first must not close the connection before the other has
// seen it too, so the guest, once over, leaves a mark beside the port file
// and waits for the host to close; the host waits for the mark.
class NetworkVersusScenario : public MatchScenario
{
public:
    explicit NetworkVersusScenario(bool host);

    Game* StartMatch(const MatchOptions& options) override;
    void Act(TestPlayer& player) override;
    void CheckEnd(TestPlayer& player) override;
    bool MayEndRun(TestPlayer& player) override;
    void WriteResult(std::ostream& out) const override;

private:
    std::string GetOverMark() const;

    bool mHost;
    std::string mPortFile;
    VersusPlay mPlay;
};
