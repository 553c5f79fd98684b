#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"

class ImageWidget;
class TextWidget;

namespace GameViewStates
{
    // A capture step on a building: the banner shows how much of the
    // building is taken ("captured" once it changes hands, with the new
    // owner's flag at once), over the building, while the match waits. It
    // lets the match go on after its hold and stays until the match's next
    // event replaces it.
    class BuildingCaptured : public GameViewState
    {
    public:
        BuildingCaptured(GameView* gameView, const GameEvent::BuildingCaptured& event);

        void OnEnter() override;
        void Update(float dt) override;

        // " 5/20" for 5 of 20 points taken.
        static std::string GetCaptureText(int newHealth, int maxHealth);
        const ImageWidget* GetImage() const { return mImage; }
        const TextWidget* GetText() const { return mText; }

    private:
        GameEvent::BuildingCaptured mEvent;
        float mTime;
        ImageWidget* mImage;
        TextWidget* mText;
    };
}
