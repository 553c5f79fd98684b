#pragma once

#include "game/game.h"
#include "game/team.h"

#include <functional>
#include <string>

// Two computers of a network match, played out in two processes as they
// would be: each has its own random generator, seeded by the start, and
// only the commands cross the connection, a TCP connection over loopback.
namespace TwoComputers
{
    // Plays one computer's side of the match. It writes into `record` what
    // the test compares afterwards, and gives false when the side could not
    // play as it meant to (the record may then say why).
    typedef std::function<bool(Game& game, std::string& record)> Side;

    // How the joining computer's process ended.
    enum GuestExit
    {
        GUEST_PLAYED = 0,
        GUEST_SIDE_FAILED = 10,
        GUEST_START_REFUSED = 11,
        GUEST_PIPE_FAILED = 12,
        GUEST_KILLED = -1
    };

    struct Result
    {
        // The connection was made and the host sent the network start.
        bool mStarted = false;
        int mGuestExit = GUEST_KILLED;
        bool mHostPlayed = false;
        std::string mHostRecord;
        // Empty unless the guest got as far as playing its side.
        std::string mGuestRecord;
    };

    // The host sends `host` (a match in which this computer's person plays
    // one team and the other computer's the other) to a process of its own
    // that receives it as the joining computer would; then each plays its
    // side at the same time. Returns once both are done.
    Result Play(Game& host, const Side& hostSide, const Side& guestSide);

    // Updates the match, reading the other computer meanwhile, until it
    // stands in the given team's turn with nothing left to show; false when
    // the mission ends or the turn does not come in time, or when the
    // connection breaks before the commands that came through bring it.
    bool WaitForTurn(Game& game, Team team);

    // Applies this computer's queued commands and whatever they set off
    // (battles, turn changes), until the match waits for a command again or
    // the mission is over.
    void ApplyNow(Game& game);

    // Whether the match waits for a command with nothing left to show, or
    // has ended and shown everything.
    bool IsIdle(Game& game);

    // Everything that both computers must agree on: the match block, the
    // money, the statistics, the play state of every card and the lifted
    // fog. The player types differ by design and are left out.
    std::string Outcome(const Game& game);
}
