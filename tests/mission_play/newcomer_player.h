#pragma once

#include "ai/ai_command_sink.h"
#include "ai/danger_map.h"
#include "ai/move_chooser.h"
#include "ai/move_executor.h"
#include "ai/move_generator.h"
#include "ai/rally_point_chooser.h"
#include "ai/target_search.h"
#include "ai/unit_buyer.h"
#include "game/game_control.h"
#include "game/game_types.h"

#include <vector>

struct AiMove;

// Someone new to the game who plays plainly, as the first missions of each
// front must be won by: each turn the units act one after the other in the
// order of the match's unit list. A unit that can attack does, at the enemy
// the expected result shows it hurts most, whatever the answer it takes;
// otherwise it heads where the computer opponent would send it, without
// minding where the enemy could strike. Then it buys one unit, the one the
// computer opponent would buy first, however much money is left. It never
// boards a transport and plays no card. It is the computer opponent's own
// reading of the board with the care taken out, so it knows nothing of a
// mission that a player could not see.
class NewcomerPlayer
{
public:
    NewcomerPlayer(GameControl control, Team team);

    // One step of the team's turn: the next unit's move, the purchase, or
    // the end of the turn. Call it, as the match calls its computer player, when nothing
    // is waiting.
    void Update();

private:
    // The attack whose predicted battle takes the most health from its
    // target; -1 when no move attacks.
    int ChooseHardestHit(const Unit* unit, const std::vector<AiMove>& moves) const;

    const Game* mGame;
    Team mTeam;
    GameCommandSink mSink;
    bool mTurnStarted;
    bool mBought;
    std::vector<UnitId> mUnits;
    size_t mNextUnit;
    DangerMap mDangerMap;
    MoveGenerator mGenerator;
    MoveChooser mChooser;
    MoveExecutor mExecutor;
    TargetSearch mSearch;
    RallyPointChooser mRallyPointChooser;
    UnitBuyer mBuyer;
};
