/*
 * Plays one allied turn a step per call: the first call of a turn records the ids of the team's
 * units outside transports, each later call moves one of them, one call then buys, and the next
 * ends the turn. An attack is picked by predicted damage; any other move goes through the computer
 * opponent's move chooser toward a rally path, with danger ignored. Every command goes into the
 * sink built from the match's control.
 */
#include "newcomer_player.h"

#include "ai/ai_move.h"
#include "game/game.h"
#include "game/path.h"
#include "game/unit.h"

#include <memory>

// Members are built in declaration order, so mGame is set before the helpers given it, the danger
// map before the chooser that points to it, and the search before the rally point chooser.
NewcomerPlayer::NewcomerPlayer(GameControl control, Team team)
    : mGame(&control.GetGame()),
      mTeam(team),
      mSink(control),
      mTurnStarted(false),
      mBought(false),
      mNextUnit(0),
      mDangerMap(mGame),
      mGenerator(mGame),
      mChooser(mGame, &mDangerMap),
      mExecutor(mGame, &mSink),
      mSearch(mGame),
      mRallyPointChooser(mGame, &mSearch),
      mBuyer(mGame, team, &mSink)
{
    // Where the enemy could strike is never looked at, so the danger map
    // is never filled.
    mChooser.SetIgnoreDanger(true);
}

void NewcomerPlayer::Update()
{
    // Outside the team's own turn in progress a call does nothing, so the state kept for the turn
    // is left as it was.
    if (mGame->GetCurrentState() != Game::STATE_TURN_IN_PROGRESS || mGame->GetCurrentTeam() != mTeam)
        return;
    // The first call of a turn only takes the snapshot and gives no command; the first unit moves
    // on the next call.
    if (!mTurnStarted)
    {
        mUnits.clear();
        // Ids rather than pointers are kept, so a unit destroyed during the turn is found missing
        // by GetUnit below and skipped.
        for (int index = 0; index < mGame->GetUnitCount(); ++index)
        {
            const Unit* unit = mGame->GetUnitByIndex(index);
            if (unit->GetTeam() == mTeam && !unit->IsInTransport())
                mUnits.push_back(unit->GetUnitId());
        }
        mSearch.ForgetReachability();
        mNextUnit = 0;
        mTurnStarted = true;
        mBought = false;
        return;
    }
    if (mNextUnit >= mUnits.size() && !mBought)
    {
        // Each asks for at most one unit; the first that buys ends it.
        mBought = true;
        // The airport is asked only when the factory call gives true, and the sea port only when
        // both do.
        if (mBuyer.BuildStuffFactory() && mBuyer.BuildStuffAirport())
            mBuyer.BuildStuffSeaPort();
        return;
    }
    // Clearing mTurnStarted makes the next turn's first call take a fresh snapshot.
    if (mNextUnit >= mUnits.size())
    {
        mSink.Add(GameCommand::EndTurn());
        mTurnStarted = false;
        return;
    }
    // The index moves on before the checks, so a missing or finished unit costs one call without a
    // command.
    const Unit* unit = mGame->GetUnit(mUnits[mNextUnit++]);
    if (!unit || unit->IsDoneTurn())
        return;

    std::vector<AiMove> moves;
    mGenerator.DetermineAllPossibleMoves(unit, moves);
    int choice = ChooseHardestHit(unit, moves);
    if (choice < 0)
    {
        std::unique_ptr<Path> rallyPath = mRallyPointChooser.ChooseRallyPoint(unit);
        choice = mChooser.ChooseBestMove(unit, moves, rallyPath.get());
    }
    mExecutor.DoMove(unit, moves[static_cast<size_t>(choice)]);
}

int NewcomerPlayer::ChooseHardestHit(const Unit* unit, const std::vector<AiMove>& moves) const
{
    int best = -1;
    int bestDamage = -1;
    for (size_t index = 0; index < moves.size(); ++index)
    {
        const AiMove& move = moves[index];
        if (!move.hasAttack)
            continue;
        // The battle as the expected-result panel shows it from the tile
        // the unit would fire from.
        int tileX = 0;
        int tileY = 0;
        move.GetDest(unit, tileX, tileY);
        // A copy moved to the firing tile lets the prediction use that position without touching
        // the real unit.
        Unit attacker(*unit);
        attacker.SetTileX(tileX);
        attacker.SetTileY(tileY);
        const Unit* defender = mGame->GetUnit(move.attack.GetDefenderUnitId());
        const GameEvent::BattleResult battle = mGame->DetermineBattleResult(&attacker, defender, true);
        const int damage = battle.GetDefenderStartHealth() - battle.GetDefenderEndHealth();
        // The comparison is strict and bestDamage starts at -1, so the first attack is taken even
        // at 0 damage and ties keep the earlier move: damages 30, 50, 50 choose the second.
        if (damage > bestDamage)
        {
            best = static_cast<int>(index);
            bestDamage = damage;
        }
    }
    return best;
}
