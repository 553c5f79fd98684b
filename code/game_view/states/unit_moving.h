#pragma once

#include "game/path.h"
#include "game_view/game_view_state.h"

#include <string>

class UnitView;

namespace GameViewStates
{
    // Shows a move while the match waits: the camera first goes to where a
    // move of the computer or the other computer ends, then the unit walks
    // its path with a looping sound of its kind. Then the unit stays
    // selected while it can still act, an ambush shows its banner, and
    // anything else returns to the turn. Loading, unloading and merging
    // walk the same way and differ in how they end.
    class UnitMoving : public GameViewState
    {
    public:
        UnitMoving(GameView* gameView, UnitView* unitView, const Path& path, bool ambushed);

        void OnEnter() override;
        void Update(float dt) override;
        void OnExit() override;

        // The looped sound of a unit type on the move.
        static const char* GetMovementSound(UnitType unitType);
        const Path& GetPath() const { return mPath; }

    protected:
        // The walk has ended: queues the next state.
        virtual void DoneFollowingPath();

        UnitView* mUnitView;

    private:
        bool mStarted;
        Path mPath;
        bool mAmbushed;
        // -1 while no sound plays (none started, or the file is missing).
        int mSoundChannel;
        std::string mSoundName;
    };
}
