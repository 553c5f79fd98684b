#pragma once

#include "campaign_view/campaign_view_state.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"

class ClickableTextWidget;
class DeckBuilderScreen;
class FrameWidget;
class GameView;
class ImageButtonWidget;
class MiniMapView2;
class TextWidget;
class WrappedTextWidget;

namespace CampaignViewStates
{
    // The resting state of the campaign map. While choosing, the flags light
    // up under the pointer and a click opens a mission's briefing: its name,
    // its objective, a live mini map of its battle map and the deck builder,
    // with "Start Mission" and "Cancel". "Start Mission" builds the battle
    // with the chosen deck against the computer and hands over to the
    // battle screen. The quit button (or Escape) asks before the campaign
    // is left unsaved for the main menu.
    class ChooseMission : public CampaignViewState, public ButtonWidgetListener, public PopupWidgetListener
    {
    public:
        static const char* const LOAD_FAILURE_TEXT; // "This mission could not be loaded."
        // The objective is written in 20 points this wide, from a line's
        // height below the top of its frame, which must hold its last line
        // inside its bottom edge.
        static const int OBJECTIVE_FRAME_HEIGHT = 300;
        static const int OBJECTIVE_TEXT_WIDTH = 296;

        explicit ChooseMission(CampaignView* campaignView);
        ~ChooseMission() override;

        void Update(float dt) override;
        void Render() const override;
        // The flags' rings, the briefing and its mini map change only with
        // input; the mini map's markers blink slower than any animation.
        bool IsOnlyAnimating() const override { return true; }
        bool OnKeyDown(int key, char ascii) override;

        void MissionFlag_MouseEnter(MissionFlag* flag) override;
        void MissionFlag_MouseExit(MissionFlag* flag) override;
        void MissionFlag_Click(MissionFlag* flag) override;

        void ButtonWidget_Activated(ButtonWidget* button) override;
        void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

        // Opens the flag's briefing with a preview of its battle map; a
        // mission whose map cannot be read is refused with a popup and the
        // map stays in choosing mode.
        void SelectMission(MissionFlag* flag);
        void UnselectMission();
        // Starts the briefed mission as a battle.
        void Play();
        void Cancel();
        void Quit();
        void DisplayConfirmQuitPopup();

        bool IsBriefingShown() const;
        MissionFlag* GetSelectedFlag() const { return mSelectedFlag; }
        const GroupWidget* GetPanel() const { return mPanel; }
        const TextWidget* GetTitle() const { return mTitle; }
        const FrameWidget* GetObjectiveFrame() const { return mObjectiveFrame; }
        const WrappedTextWidget* GetObjectiveText() const { return mObjectiveText; }
        const GroupWidget* GetMiniMapPlace() const { return mMiniMapPlace; }
        const MiniMapView2* GetMiniMap() const { return mMiniMap; }
        const GameView* GetPreviewView() const { return mPreviewView; }
        const DeckBuilderScreen* GetDeckBuilder() const { return mDeckBuilder; }
        DeckBuilderScreen* GetDeckBuilder() { return mDeckBuilder; }
        const ClickableTextWidget* GetStartButton() const { return mStartButton; }
        const ClickableTextWidget* GetCancelButton() const { return mCancelButton; }
        const GroupWidget* GetBriefingGroup() const { return mBriefingGroup; }
        const ImageButtonWidget* GetQuitButton() const { return mQuitButton; }
        const GroupWidget* GetQuitGroup() const { return mQuitGroup; }

    private:
        // The map waits for the answer: the state and the view take no
        // input and stand still meanwhile.
        void AskWithPopup(const char* text, bool question);
        void DeletePreview();

        MissionFlag* mSelectedFlag;
        GroupWidget* mPanel;
        TextWidget* mTitle;
        FrameWidget* mObjectiveFrame;
        WrappedTextWidget* mObjectiveText;
        GameView* mPreviewView;
        GroupWidget* mMiniMapPlace;
        MiniMapView2* mMiniMap;
        DeckBuilderScreen* mDeckBuilder;
        ClickableTextWidget* mStartButton;
        ClickableTextWidget* mCancelButton;
        GroupWidget* mBriefingGroup;
        ImageButtonWidget* mQuitButton;
        GroupWidget* mQuitGroup;
        // Whether the popup shown is the quit question (else it tells of a
        // mission that could not be loaded).
        bool mPopupAsksToQuit;
    };
}
