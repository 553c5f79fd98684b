#include "ai/ai_player.h"

#include "game/game.h"
#include "game/path.h"
#include "game/unit.h"
#include "utils/assert.h"

#include <memory>
#include <utility>
#include <vector>

namespace
{
    // An infantry with a building this close (its own tile counted) walks
    // there instead of looking for a ride.
    const int WALKING_PATH_LENGTH = 10;
}

AiPlayer::AiPlayer(GameControl control, Team team)
    : AiPlayer(control.GetGame(), team, std::make_unique<GameCommandSink>(control), nullptr)
{
}

AiPlayer::AiPlayer(const Game& game, Team team, AiCommandSink& sink) : AiPlayer(game, team, nullptr, &sink)
{
}

// Without a sink of the caller's the commands go to the match through the
// sink this player owns.
AiPlayer::AiPlayer(const Game& game, Team team, std::unique_ptr<GameCommandSink> gameSink, AiCommandSink* sink)
    : mGame(&game),
      mTeam(team),
      mGameSink(std::move(gameSink)),
      mSink(sink ? sink : mGameSink.get()),
      mStep(STEP_PLAN_TURN),
      mUnitIndex(0),
      mBuildOrderIndex(0),
      mDangerMapAllocated(false),
      mPlan(mGame, team),
      mDangerMap(mGame),
      mGenerator(mGame),
      mChooser(mGame, &mDangerMap),
      mExecutor(mGame, mSink),
      mSearch(mGame),
      mRallyPointChooser(mGame, &mSearch),
      mTransport(mGame, mSink),
      mBuyer(mGame, team, mSink)
{
}

AiPlayer::~AiPlayer()
{
}

void AiPlayer::Update()
{
    if (!mDangerMapAllocated)
    {
        mDangerMap.Allocate();
        mDangerMapAllocated = true;
    }
    // The player is asked only in its own team's turn; the team test keeps
    // an opponent from ever ending the other side's turn.
    if (mGame->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || mGame->GetCurrentTeam() != mTeam)
        return;

    switch (mStep)
    {
    case STEP_PLAN_TURN:
        mPlan.BuildUnitList();
        mPlan.DecideBuildOrder();
        mPlan.DecideAggro();
        mPlan.DecideIgnoreDanger();
        mChooser.SetIgnoreDanger(mPlan.GetIgnoreDanger());
        mSearch.ForgetReachability();
        mUnitIndex = 0;
        mBuildOrderIndex = 0;
        mStep = STEP_RANGED_FIRE;
        break;
    case STEP_RANGED_FIRE:
        if (AttackWithRanged())
        {
            mStep = STEP_MOVE;
            mUnitIndex = 0;
        }
        break;
    case STEP_MOVE:
        if (MoveAndAttack())
            mStep = STEP_BUY;
        break;
    case STEP_BUY:
        if (BuildStuff(mPlan.GetBuildOrder()[mBuildOrderIndex]))
        {
            ++mBuildOrderIndex;
            if (mBuildOrderIndex >= mPlan.GetBuildOrder().size())
                mStep = STEP_END_TURN;
        }
        break;
    case STEP_END_TURN:
        mSink->Add(GameCommand::EndTurn());
        mStep = STEP_PLAN_TURN;
        break;
    default: ASSERT(false); break;
    }
}

bool AiPlayer::BuildStuff(TerrainType terrainType)
{
    switch (terrainType)
    {
    case TERRAIN_TYPE_FACTORY: return mBuyer.BuildStuffFactory();
    case TERRAIN_TYPE_AIRPORT: return mBuyer.BuildStuffAirport();
    case TERRAIN_TYPE_SEAPORT: return mBuyer.BuildStuffSeaPort();
    default: ASSERT(false); return true;
    }
}

const Unit* AiPlayer::TakeNextUnit()
{
    const UnitId unitId = mPlan.GetUnits()[mUnitIndex];
    ++mUnitIndex;
    const Unit* unit = mGame->GetUnit(unitId);
    if (!unit || unit->IsDoneTurn())
        return nullptr;
    return unit;
}

bool AiPlayer::AttackWithRanged()
{
    if (mUnitIndex >= mPlan.GetUnits().size())
        return true;
    const Unit* unit = TakeNextUnit();
    if (!unit)
        return false;

    mDangerMap.MarkDangerousTiles(unit);
    std::vector<AiMove> moves;
    mGenerator.DetermineAllPossibleStayPutAndRangedAttackMoves(unit, moves);
    if (moves.empty())
        return false;
    const AiMove& best = moves[static_cast<size_t>(mChooser.ChooseBestMove(unit, moves, nullptr))];
    // A unit blocking an own factory fires once it has moved off it.
    if (!mChooser.IsCloggingOwnFactory(unit, unit->GetTileX(), unit->GetTileY()))
        mExecutor.DoMove(unit, best);
    return false;
}

bool AiPlayer::MoveAndAttack()
{
    if (mUnitIndex >= mPlan.GetUnits().size())
        return true;
    const Unit* unit = TakeNextUnit();
    if (!unit)
        return false;

    mDangerMap.MarkDangerousTiles(unit);
    if (unit->GetUnitType() == UNIT_TYPE_INFANTRY)
    {
        Path path;
        const bool found = mSearch.FindBuildingToCapture(unit, path);
        // A building within a short walk is walked to; one far away is
        // worth any ride, and without one a truck is no use.
        const bool walk = found && path.GetPathLength() < WALKING_PATH_LENGTH;
        if (!walk && mTransport.TryLoadingForTransport(unit, found, false))
            return false;
    }

    std::vector<AiMove> moves;
    mGenerator.DetermineAllPossibleMoves(unit, moves);
    ASSERT(moves.size() > 0);
    std::unique_ptr<Path> rallyPath = mRallyPointChooser.ChooseRallyPoint(unit);
    const int best = mChooser.ChooseBestMove(unit, moves, rallyPath.get());
    rallyPath.reset();
    mExecutor.DoMove(unit, moves[static_cast<size_t>(best)]);
    return false;
}
