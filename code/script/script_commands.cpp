/*
 * Implements the script commands. Each constructor reads its arguments from the parser, then sets
 * ok from the parser's error state and any range check. Each Execute hands the stored values to
 * the game. Commands without arguments read nothing and only report an error the parser has
 * already raised.
 */
#include "script/script_commands.h"

#include "game/game.h"
#include "game/game_events.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "utils/parser.h"

namespace
{
    // A script is read before its map: a scroll target lies on the largest
    // board any map may have.
    bool IsTileOnABoard(int tile)
    {
        // Checked against the largest board, so a target accepted here may still lie beyond the
        // map that gets loaded.
        return MatchBounds::IsWithin(tile, 0, Map::MAX_TILE_COUNT_PER_SIDE - 1);
    }
}

ScriptCommandSay::ScriptCommandSay(Parser& parser, bool& ok)
{
    mPortrait = parser.ReadString();
    mDialog = parser.ReadQuotedString();
    ok = !parser.Error();
}

void ScriptCommandSay::Execute(Game* game)
{
    game->AddDialog(GameEvent::Dialog(mPortrait.c_str(), mDialog.c_str()));
}

ScriptCommandEndDialog::ScriptCommandEndDialog()
{
}

ScriptCommandEndDialog::ScriptCommandEndDialog(Parser& parser, bool& ok)
{
    // Used for an end-dialog line in the script. The default constructor serves the end-dialog
    // that Script appends to each trigger.
    ok = !parser.Error();
}

void ScriptCommandEndDialog::Execute(Game* game)
{
    game->EndDialog();
}

ScriptCommandSetUserWins::ScriptCommandSetUserWins(Parser& parser, bool& ok)
{
    ok = !parser.Error();
}

void ScriptCommandSetUserWins::Execute(Game* game)
{
    // Winning ends the mission for TEAM_ALLIES, and set-user-loses below passes TEAM_AXIS.
    game->EndMission(TEAM_ALLIES);
}

ScriptCommandSetUserLoses::ScriptCommandSetUserLoses(Parser& parser, bool& ok)
{
    ok = !parser.Error();
}

void ScriptCommandSetUserLoses::Execute(Game* game)
{
    game->EndMission(TEAM_AXIS);
}

ScriptCommandGiveCard::ScriptCommandGiveCard(Parser& parser, bool& ok)
{
    mCardName = parser.ReadQuotedString();
    ok = !parser.Error();
}

void ScriptCommandGiveCard::Execute(Game* game)
{
    game->GiveCard(mCardName);
}

ScriptCommandSetTurnLimit::ScriptCommandSetTurnLimit(Parser& parser, bool& ok)
{
    // A value beyond MAX_TURN_LIMIT in either direction fails the load of the whole script, not
    // just this command.
    mTurnLimit = parser.ReadInt();
    // The match keeps its limit within the range a saved match may hold;
    // one of 0 or below means none.
    ok = !parser.Error() &&
         MatchBounds::IsWithin(mTurnLimit, -MatchBounds::MAX_TURN_LIMIT, MatchBounds::MAX_TURN_LIMIT);
}

void ScriptCommandSetTurnLimit::Execute(Game* game)
{
    game->SetTurnLimit(mTurnLimit);
}

ScriptCommandScrollTo::ScriptCommandScrollTo(Parser& parser, bool& ok)
{
    mTileX = parser.ReadInt();
    mTileY = parser.ReadInt();
    // Both coordinates must pass. A missing second number sets the parser's error and fails the
    // command.
    ok = !parser.Error() && IsTileOnABoard(mTileX) && IsTileOnABoard(mTileY);
}

void ScriptCommandScrollTo::Execute(Game* game)
{
    game->ScrollTo(mTileX, mTileY);
}
