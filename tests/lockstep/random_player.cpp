/*
 * Drives one team of a match with random commands. AddCommand has Gather list every command the
 * match allows now, sorted by kind into a Choices. It then draws a kind, and one command of that
 * kind, through Pick, and hands the command to the match through Add and AddOne. Every draw comes
 * from mGenerator, so with the same seed and the same boards the same commands come out.
 * mCommandsThisTurn counts the current turn's commands for ShouldEndTurn and is reset when the
 * turn is ended, while mLastCommandText holds the words of the latest command, or of a pair added
 * together.
 */
#include "random_player.h"

#include "game/deck.h"
#include "game/map.h"
#include "game/tile_list.h"
#include "game/unit.h"

#include <sstream>

namespace
{
    // A turn never runs longer than this, whatever the draws.
    const int MAX_COMMANDS_PER_TURN = 80;
    // The turn ends after about this many commands on average.
    const int TURN_PATIENCE = 30;
    // One turn in this many ends with a late command.
    const size_t LATE_COMMAND_ODDS = 4;
    // One command in this many is followed at once by another.
    const size_t HASTY_COMMAND_ODDS = 8;

    // Joins the words with single spaces by a fold over the comma operator. The separator is empty
    // before the first word and a space after it, so Text("move", 3, "to", 4, 5) gives "move 3 to
    // 4 5".
    template <typename... Words>
    std::string Text(const Words&... words)
    {
        std::ostringstream text;
        const char* separator = "";
        ((text << separator << words, separator = " "), ...);
        return text.str();
    }
}

RandomPlayer::RandomPlayer(Team team, unsigned int seed) : mTeam(team), mGenerator(seed)
{
}

const char* RandomPlayer::GetKindName(Kind kind)
{
    static const char* const NAMES[KIND_COUNT] = {"move", "attack", "buy",  "merge", "load",    "unload",
                                                  "unfreeze", "card", "wait", "undo", "end turn"};
    // NAMES follows the enum's order, one name for each kind; a value outside 0 to KIND_COUNT - 1
    // gives "?" instead of reading past the table.
    return kind >= 0 && kind < KIND_COUNT ? NAMES[kind] : "?";
}

RandomPlayer::Kind RandomPlayer::AddCommand(Game& game)
{
    const Choices choices = Gather(game);
    std::vector<Kind> kinds;
    // A kind is offered only when it has a command, so AddOne never draws from an empty list; end
    // turn is not among them, since it comes from ShouldEndTurn or from having nothing else to do.
    const std::pair<Kind, bool> offered[] = {
        {KIND_MOVE, !choices.mMoves.empty()},     {KIND_ATTACK, !choices.mAttacks.empty()},
        {KIND_BUY, !choices.mBuys.empty()},       {KIND_MERGE, !choices.mMerges.empty()},
        {KIND_LOAD, !choices.mLoads.empty()},     {KIND_UNLOAD, !choices.mUnloads.empty()},
        {KIND_UNFREEZE, !choices.mUnfreezes.empty()}, {KIND_CARD, !choices.mCards.empty()},
        {KIND_WAIT, !choices.mWaits.empty()},     {KIND_UNDO, choices.mCanUndo}};
    for (const auto& entry : offered)
    {
        if (entry.second)
            kinds.push_back(entry.first);
    }

    // When no kind is offered, ShouldEndTurn is not called, so ending such a turn takes no draw
    // from the generator.
    if (!kinds.empty() && !ShouldEndTurn())
    {
        // With 40 moves and 1 merge on offer, the merge kind is still drawn as often as the move
        // kind.
        const Kind kind = kinds[Pick(kinds.size())];
        Add(game, choices, kind);
        ++mCommandsThisTurn;
        // Quick hands give a second order before the first is carried out,
        // from the board as it was; the first may have made it void.
        if (Pick(HASTY_COMMAND_ODDS) == 0)
        {
            const std::string first = mLastCommandText;
            // The second kind is drawn anew from the same list, so it may be the first kind again.
            Add(game, choices, kinds[Pick(kinds.size())]);
            mLastCommandText = first + ", and at once: " + mLastCommandText;
        }
        return kind;
    }

    Add(game, choices, KIND_END_TURN);
    mCommandsThisTurn = 0;
    // An impatient person sometimes clicks once more before the match has
    // passed the turn on: a double click on the end of turn, or one more
    // order from what the board showed a moment ago.
    if (Pick(LATE_COMMAND_ODDS) == 0)
    {
        // End turn is offered for this draw only; when no other kind was offered it is the sole
        // choice, which gives a double end of turn.
        kinds.push_back(KIND_END_TURN);
        Add(game, choices, kinds[Pick(kinds.size())]);
        mLastCommandText = "end turn, and late: " + mLastCommandText;
    }
    return KIND_END_TURN;
}

// The list kinds go through AddOne, which needs a list that is not empty; KIND_COUNT is handled
// with end turn so that every value of the enum adds some command.
void RandomPlayer::Add(Game& game, const Choices& choices, Kind kind)
{
    switch (kind)
    {
    case KIND_MOVE:
        AddOne(game, choices.mMoves);
        break;
    case KIND_ATTACK:
        AddOne(game, choices.mAttacks);
        break;
    case KIND_BUY:
        AddOne(game, choices.mBuys);
        break;
    case KIND_MERGE:
        AddOne(game, choices.mMerges);
        break;
    case KIND_LOAD:
        AddOne(game, choices.mLoads);
        break;
    case KIND_UNLOAD:
        AddOne(game, choices.mUnloads);
        break;
    case KIND_UNFREEZE:
        AddOne(game, choices.mUnfreezes);
        break;
    case KIND_CARD:
        AddOne(game, choices.mCards);
        break;
    case KIND_WAIT:
        AddOne(game, choices.mWaits);
        break;
    case KIND_UNDO:
        mLastCommandText = "undo";
        game.AddCommand(GameCommand::UndoMove());
        break;
    case KIND_END_TURN:
    case KIND_COUNT:
        mLastCommandText = "end turn";
        game.AddCommand(GameCommand::EndTurn());
        break;
    }
}

// The choices come in a fixed order: units by index, then owned tiles row by row, then cards by
// deck index. That order and the seed together fix which command a draw picks. Every unit type is
// tried on every owned tile, and CanBuyUnit alone decides which buys are kept.
RandomPlayer::Choices RandomPlayer::Gather(const Game& game) const
{
    Choices choices;
    for (int index = 0; index < game.GetUnitCount(); ++index)
    {
        const Unit* unit = game.GetUnitByIndex(index);
        if (unit->GetTeam() == mTeam)
            GatherForUnit(game, *unit, choices);
    }

    const Map& map = *game.GetMap();
    for (int tileY = 0; tileY < map.GetTileCountY(); ++tileY)
    {
        for (int tileX = 0; tileX < map.GetTileCountX(); ++tileX)
        {
            if (map.GetOwner(tileX, tileY) != mTeam)
                continue;
            for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
            {
                const GameCommand::BuyUnit buy(tileX, tileY, static_cast<UnitType>(type));
                if (game.CanBuyUnit(buy))
                    choices.mBuys.push_back(buy);
            }
        }
    }

    const Deck* deck = game.GetPlayer(mTeam)->GetDeck();
    for (int index = 0; index < deck->GetCardCount(); ++index)
    {
        const GameCommand::PlayCard play(index);
        if (game.CanPlayCard(play))
            choices.mCards.push_back(play);
    }
    choices.mCanUndo = game.CanUndoMove();
    return choices;
}

void RandomPlayer::GatherForUnit(const Game& game, const Unit& unit, Choices& choices) const
{
    const UnitId unitId = unit.GetUnitId();
    TileList reach;
    game.GetListOfTilesThatUnitCanMoveTo(&unit, reach, nullptr);
    for (const Tile& tile : reach)
        choices.mMoves.push_back(GameCommand::MoveUnit(unitId, tile.x, tile.y));

    // An enemy is checked only as a target of an attack, and a unit of this team only as a merge
    // partner or a carrier to load into. The unit itself is not skipped, so the match's checks
    // decide on that pair as well.
    for (int index = 0; index < game.GetUnitCount(); ++index)
    {
        const Unit* other = game.GetUnitByIndex(index);
        const UnitId otherId = other->GetUnitId();
        if (other->GetTeam() != mTeam)
        {
            if (game.CanAttackUnit(&unit, other, false))
                choices.mAttacks.push_back(GameCommand::Attack(unitId, otherId));
            continue;
        }
        const GameCommand::MergeUnits merge(unitId, otherId);
        if (game.CanMergeUnits(merge, nullptr))
            choices.mMerges.push_back(merge);
        const GameCommand::LoadUnitForTransport load(unitId, otherId);
        if (game.CanLoadUnitForTransport(load, nullptr))
            choices.mLoads.push_back(load);
    }

    std::vector<GameCommand::UnloadUnitFromTransport> unloads;
    // The match builds this unit's unload commands itself; they are added after those of units
    // gathered earlier.
    game.GetListOfPossibleUnloadUnitCommands(unitId, unloads);
    choices.mUnloads.insert(choices.mUnloads.end(), unloads.begin(), unloads.end());

    // Waking or idling a unit that is already so is allowed, but shows
    // nothing; only the changes are offered.
    if (unit.IsDoneTurn() && game.CanUnfreezeUnit(unitId))
        choices.mUnfreezes.push_back(GameCommand::UnfreezeUnit(unitId));
    if (!unit.IsDoneTurn() && game.CanUnitWait(unitId))
        choices.mWaits.push_back(GameCommand::Wait(unitId));
}

std::string RandomPlayer::Describe(const GameCommand::MoveUnit& command)
{
    return Text("move", command.GetUnitId(), "to", command.GetDestTileX(), command.GetDestTileY());
}

std::string RandomPlayer::Describe(const GameCommand::Attack& command)
{
    return Text("attack by", command.GetAttackerUnitId(), "on", command.GetDefenderUnitId());
}

std::string RandomPlayer::Describe(const GameCommand::BuyUnit& command)
{
    return Text("buy type", command.GetUnitType(), "at", command.GetTileX(), command.GetTileY());
}

std::string RandomPlayer::Describe(const GameCommand::MergeUnits& command)
{
    return Text("merge", command.GetFromUnitId(), "into", command.GetToUnitId());
}

std::string RandomPlayer::Describe(const GameCommand::LoadUnitForTransport& command)
{
    return Text("load", command.GetFromUnitId(), "into", command.GetToUnitId());
}

std::string RandomPlayer::Describe(const GameCommand::UnloadUnitFromTransport& command)
{
    return Text("unload slot", command.GetIndex(), "of", command.GetFromUnitId(), "towards", command.GetDirection());
}

std::string RandomPlayer::Describe(const GameCommand::UnfreezeUnit& command)
{
    return Text("unfreeze", command.GetUnitId());
}

std::string RandomPlayer::Describe(const GameCommand::PlayCard& command)
{
    return Text("play card", command.GetIndex());
}

std::string RandomPlayer::Describe(const GameCommand::Wait& command)
{
    return Text("wait", command.GetUnitId());
}

bool RandomPlayer::ShouldEndTurn()
{
    if (mCommandsThisTurn >= MAX_COMMANDS_PER_TURN)
        return true;
    // After n commands the turn ends with chance n/(n + TURN_PATIENCE). With n = 0 it never ends,
    // with n = 30 it ends one time in two, with n = 60 two times in three, and from 80 on it
    // always ends.
    std::uniform_int_distribution<int> draw(0, mCommandsThisTurn + TURN_PATIENCE - 1);
    return draw(mGenerator) < mCommandsThisTurn;
}

size_t RandomPlayer::Pick(size_t count)
{
    // Each of 0 to count - 1 is as likely; count must be at least 1, which every caller here
    // keeps.
    std::uniform_int_distribution<size_t> draw(0, count - 1);
    return draw(mGenerator);
}
