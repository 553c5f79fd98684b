#pragma once

#include "match_scenario.h"
#include "versus_play.h"

#include "game/player.h"

#include <string>

// Versus matches at one computer, played to the mission's end: the allies
// play (VersusPlay) at this computer; the axis is the computer's ("cpu",
// on the test fixture "holdout", where the axis holds its capital with
// three infantry: the allies buy a tank whenever they can, to win soon
// against a side that fights back), or played here too and only ends its
// turns ("hotseat", on the test fixture "outpost", won in three turns
// whatever the draws). The match's draws are the same at every run, so
// that a run plays the same match.
class LocalVersusScenario : public MatchScenario
{
public:
    LocalVersusScenario(const std::string& mission, Player::Type axis);

    Game* StartMatch(const MatchOptions& options) override;
    void Act(TestPlayer& player) override;
    void CheckEnd(TestPlayer& player) override;
    void WriteResult(std::ostream& out) const override;

private:
    std::string mMission;
    Player::Type mAxis;
    VersusPlay mPlay;
};

// One end of a network match on "outpost": the host plays the allies as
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
