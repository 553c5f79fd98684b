#pragma once

#include "ai/ai_command_sink.h"
#include "ai/danger_map.h"
#include "ai/move_chooser.h"
#include "ai/move_executor.h"
#include "ai/move_generator.h"
#include "ai/rally_point_chooser.h"
#include "ai/target_search.h"
#include "ai/transport_actions.h"
#include "ai/turn_plan.h"
#include "ai/unit_buyer.h"
#include "game/game_control.h"
#include "game/game_types.h"

#include <memory>

// The computer opponent of one team. It acts on the match only through the
// commands a person's screens add, one small step per call, so that the
// battle screen can show each command before the next is decided: in each
// turn every ranged unit fires, every unit moves, and then it buys at each
// kind of building until nothing more is bought there.
class AiPlayer
{
public:
    // The match may still be incomplete (its board not yet read): nothing
    // of it is looked at before the first Update. The opponent reads the
    // match and adds commands to it, as a person's screens do.
    AiPlayer(GameControl control, Team team);
    // The commands go to the sink instead of the match.
    AiPlayer(const Game& game, Team team, AiCommandSink& sink);
    ~AiPlayer();

    // Called by the team's player when the match has nothing waiting.
    void Update();

    const TurnPlan& GetTurnPlan() const { return mPlan; }

private:
    AiPlayer(const Game& game, Team team, std::unique_ptr<GameCommandSink> gameSink, AiCommandSink* sink);
    AiPlayer(const AiPlayer&) = delete;
    AiPlayer& operator=(const AiPlayer&) = delete;

    enum Step
    {
        STEP_PLAN_TURN = 0,
        STEP_BUY = 1,
        STEP_RANGED_FIRE = 2,
        STEP_MOVE = 3,
        STEP_END_TURN = 4
    };

    // Each handles the next unit of the list; true once it is used up.
    bool AttackWithRanged();
    bool MoveAndAttack();
    // One purchase at the current kind of building; true when nothing more
    // is bought there.
    bool BuildStuff(TerrainType terrainType);
    // The unit at the list position, advancing it; null for one that has
    // left the match or is done for the turn.
    const Unit* TakeNextUnit();

    const Game* mGame;
    Team mTeam;
    std::unique_ptr<GameCommandSink> mGameSink;
    AiCommandSink* mSink;
    int mStep;
    size_t mUnitIndex;
    size_t mBuildOrderIndex;
    bool mDangerMapAllocated;
    TurnPlan mPlan;
    DangerMap mDangerMap;
    MoveGenerator mGenerator;
    MoveChooser mChooser;
    MoveExecutor mExecutor;
    TargetSearch mSearch;
    RallyPointChooser mRallyPointChooser;
    TransportActions mTransport;
    UnitBuyer mBuyer;
};
