#pragma once

#include "game_view/game_view_state.h"

#include <string>

class FrameWidget;
class Game;
class TextWidget;

namespace GameViewStates
{
    // The banner at the start of every turn: the side's name and the turn
    // number, held while the match waits, so that in a hotseat match the
    // players can change seats and in any match the player sees whose turn
    // begins. Space or Escape cuts it short; a click does not, so a click
    // meant for the map in the last turn cannot skip it.
    class TurnStart : public GameViewState
    {
    public:
        explicit TurnStart(GameView* gameView);

        void OnEnter() override;
        void Update(float dt) override;

        // The turn-number line: "Turn N", and whose turn it is when that is
        // not plain from the seats (against the computer or over the
        // network).
        static std::string GetTurnText(const Game& game);

        const TextWidget* GetTeamLine() const { return mTeamLine; }
        const TextWidget* GetTurnLine() const { return mTurnLine; }
        const FrameWidget* GetFrame() const { return mFrame; }

    private:
        // The side on turn has the screen now, with its own view; the match
        // goes on and answers with the turn's start, on which the screen
        // leaves this state.
        void StartTurn();

        float mTime;
        TextWidget* mTeamLine;
        TextWidget* mTurnLine;
        FrameWidget* mFrame;
    };
}
