#pragma once

#include <memory>
#include <ostream>
#include <string>

class Game;
class TestPlayer;
struct MatchOptions;

// What the test player does in one kind of run of the driver, chosen by the
// driver's MODE argument: how the match starts and each input the player
// gives. New kinds of runs are new scenarios, registered in MakeScenario.
class MatchScenario
{
public:
    virtual ~MatchScenario();

    // The match, started as the program's own screens start it; null (the
    // reason printed) when it could not be.
    virtual Game* StartMatch(const MatchOptions& options) = 0;

    // Called each frame that the player may give input: the last input's
    // check is done and its pause over. Gives at most one input, with
    // TestPlayer::Expect saying what it means, or none to wait.
    virtual void Act(TestPlayer& player) = 0;

    // The mission is over: last checks before the run ends.
    virtual void CheckEnd(TestPlayer& player);

    // Asked each frame after CheckEnd until it allows the run's end (a
    // network end waits for the other; true by default).
    virtual bool MayEndRun(TestPlayer& player);

    // Lines "key value" of its own for the run's result file.
    virtual void WriteResult(std::ostream& out) const;
};

// Null for a mode nobody knows.
std::unique_ptr<MatchScenario> MakeScenario(const std::string& mode);
