#pragma once

#include "game/game.h"

class CampaignProgress;

// How the battle screen's states, its side bar, its chat window and the
// computer opponent hold a match: they read all of it, and change it only as
// a person does, by adding commands and chat lines. The match checks each
// command and applies it in a later update, and in a network match sends it
// to the other computer so that both apply the same stream. A screen that
// changed the match in any other way would skip the rules' checks and put
// the two computers out of step; this hold offers no way to: the match it
// gives is const.
//
// Which hold to take:
//   - a panel or view that only shows the match: `const Game&` (GetGame());
//   - a state, the side bar, the chat window, the computer opponent: a
//     GameControl;
//   - the map editor's terrain painting: a TerrainPainter (game/terrain_painter.h);
//   - the battle screen, which owns the match and runs its frames, and the
//     rules themselves (cards, scripts, command handlers): the Game.
//
// A small value: copies hold the same match, which must outlive them.
class GameControl
{
public:
    explicit GameControl(Game& game) : mGame(&game) {}

    const Game& GetGame() const { return *mGame; }

    // A GameCommand record, applied by the match in a later update. Ask the
    // match's matching check (Game::CanMoveUnit, CanBuyUnit ...) first: the
    // match drops a command it does not allow.
    template <typename C>
    void AddCommand(const C& command)
    {
        mGame->AddCommand(command);
    }

    // Runs the match until every queued command has been applied, so that a
    // state can act on the result at once (marking tiles after a purchase or
    // after a unit's wait). Game events met on the way are delivered; one
    // that pauses the match (the battle screen opens a state for it) ends
    // the run, and the commands left wait for the match to run again. A
    // state asks GameView::IsStateQueued() before queuing its own.
    void FlushCommands() { mGame->FlushCommands(); }

    // A chat line (ChatEvent::Say) for the chat windows of both computers;
    // the own window receives it through the chat queue like the other's.
    template <typename E>
    void AddChatEvent(const E& chatLine)
    {
        mGame->AddChatEvent(chatLine);
    }

    // Registers a receiver, whose first base is EventListener<T>, for one
    // kind of game event (GameEvent::*) or chat line (ChatEvent::Say). The
    // match delivers them during its update; the registration ends with the
    // receiver.
    template <typename E, typename T>
    void ListenToGameEvent(T* receiver) const
    {
        receiver->template ListenToEvent<E>(receiver, mGame->GetOutgoingEventQueue());
    }
    template <typename E, typename T>
    void ListenToChatEvent(T* receiver) const
    {
        receiver->template ListenToEvent<E>(receiver, mGame->GetChatEventQueue());
    }

    // The campaign the match is played in, null outside one. It is not part
    // of the match (the campaign screen owns it): the score screen records
    // the result in it.
    CampaignProgress* GetCampaignProgress() const { return mGame->GetCampaignProgress(); }

private:
    Game* mGame;
};
