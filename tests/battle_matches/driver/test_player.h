#pragma once

#include "application/frame_observer.h"
#include "game/game_types.h"
#include "support/screen/x_input.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

class Game;
class Unit;
class GameView;
class Widget;

// Plays the match to its end as a person would: it reads the match (never
// changes it) to choose, and acts only by clicks and keys on the program's
// own X server. The allies buy infantry through the factory's window, send
// their first infantry to the nearest city until it is theirs, drive every
// other unit at the enemy capital and attack whatever they can hit; the
// axis, when it is played here, ends its turns. Banners are skipped with
// Space. After each action the player waits until the screen rests again
// and checks that the match changed as the action meant; a check that
// fails, a turn past the cap or a screen that never rests ends the run.
class TestPlayer : public FrameObserver
{
public:
    TestPlayer(Game* game, GameView* view, const std::string& outputFolder);

    void FrameShown() override;

    bool IsDone() const { return mDone; }
    // Every check failed, one line each.
    const std::vector<std::string>& GetFailures() const { return mFailures; }

private:
    // What the last action meant, checked once the screen rests.
    struct Expectation
    {
        std::string action;
        std::function<bool()> holds;
        int frames = 0;
    };

    void Act();
    void ActInTurn();
    void ActOnSelection();
    void ActInBuyWindow();
    void EndTurn();
    bool Resting() const;
    void Expect(const std::string& action, const std::function<bool()>& holds);
    void Fail(const std::string& line);
    void Finish();

    // Input on a tile: false (and the camera sent there through the mini
    // map) while the tile is not well inside the screen above the bar.
    bool ClickTile(int tileX, int tileY);
    bool ClickWidget(const Widget* widget);
    void ShootStateOnce();

    // The allies' goal for a unit: the nearest city not yet theirs for the
    // capturing infantry, else the enemy capital.
    bool FindGoal(const Unit* unit, int& goalX, int& goalY);
    bool FindOwnFreeFactory(int& tileX, int& tileY) const;

    Game* mGame;
    GameView* mView;
    std::string mOutputFolder;
    XInput mInput;
    int mFrames;
    int mCooldown;
    bool mDone;
    bool mHasExpectation;
    Expectation mExpectation;
    std::vector<std::string> mFailures;
    std::set<std::string> mShotStates;

    // The turn being played and what was done in it.
    int mTurn;
    Team mTurnTeam;
    bool mBought;
    std::set<UnitId> mLeftAlone;
    int mEndTurns;
    UnitId mCapturer;
    bool mCaptured;
    int mActions;
    int mFramesWithoutAction;
};
