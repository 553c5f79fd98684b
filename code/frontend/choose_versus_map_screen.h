#pragma once

#include "frontend/wait_for_connect_listener.h"
#include "game/game_options.h"
#include "gui/group_widget.h"
#include "gui/widgets/button_group_widget_listener.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/text_menu_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <string>
#include <vector>

class ButtonGroupWidget;
class CheckBoxWidget;
class ClickableTextWidget;
class FrameWidget;
class GameView;
class MiniMapView2;
class MissionInfo;
class TextMenuWidget;
class WrappedTextWidget;

// Where a match outside the campaign is chosen: a scrolling list of the
// missions of one folder with a live mini map of the chosen one, and Start.
// The tutorial chooser plays the Allied Forces against the computer without
// fog of war and shows each lesson's description; the versus set-up lets
// the player choose the side, the opponent (the computer, a player over the
// network, or one at this computer) and fog of war. A network match waits
// for the other computer behind the host's waiting screen. A folder without
// missions leaves nothing chosen and Start disabled.
class ChooseVersusMapScreen : public GroupWidget,
                              public TextMenuWidgetListener,
                              public VerticalScrollBarWidget::Listener,
                              public ButtonWidgetListener,
                              public ButtonGroupWidgetListener,
                              public WaitForConnectListener,
                              public PopupWidgetListener
{
public:
    static const int VISIBLE_ROW_COUNT = 13;

    explicit ChooseVersusMapScreen(bool tutorial);
    ~ChooseVersusMapScreen() override;

    void Update(float dt) override;
    void Render() const override;
    bool OnKeyDown(int key, char ascii) override;

    void TextMenuWidget_Activated(int id) override;
    void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;
    void ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value) override;
    void WaitForConnect_Connected() override;
    void WaitForConnect_Cancel() override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    int GetRowCount() const { return static_cast<int>(mMissions.size()); }
    const MissionInfo* GetMission(int row) const { return mMissions[row]; }
    int GetSelectedRow() const { return mSelectedRow; }
    int GetFirstVisibleRow() const { return mFirstVisibleRow; }
    int GetPreviewedRow() const { return mPreviewedRow; }
    const GameView* GetPreviewView() const { return mPreviewView; }
    const MiniMapView2* GetPreviewMap() const { return mPreviewMap; }
    const TextMenuWidget* GetMissionMenu() const { return mMissionMenu; }
    const FrameWidget* GetHighlightFrame() const { return mHighlightFrame; }
    const VerticalScrollBarWidget* GetScrollBar() const { return mScrollBar; }
    const WrappedTextWidget* GetDescription() const { return mDescription; }
    const ButtonGroupWidget* GetSideGroup() const { return mSideGroup; }
    const ButtonGroupWidget* GetOpponentGroup() const { return mOpponentGroup; }
    const CheckBoxWidget* GetFogBox() const { return mFogBox; }
    const ClickableTextWidget* GetStartButton() const { return mStartButton; }
    const ClickableTextWidget* GetCancelButton() const { return mCancelButton; }
    const GroupWidget* GetOptionsPanel() const { return mOptionsPanel; }
    const std::string& GetPopupText() const { return mPopupText; }
    PopupWidget* GetPopup() const { return mPopup; }

private:
    ChooseVersusMapScreen(const ChooseVersusMapScreen&) = delete;
    ChooseVersusMapScreen& operator=(const ChooseVersusMapScreen&) = delete;

    void BuildOptions(GroupWidget* options);
    void PopulateRows();
    void Refresh();
    void RebuildPreview();
    void DeletePreview();
    void Start();

    GroupWidget* mMainGroup;
    TextMenuWidget* mMissionMenu;
    FrameWidget* mListFrame;
    VerticalScrollBarWidget* mScrollBar;
    int mFirstVisibleRow;
    std::vector<MissionInfo*> mMissions;
    int mSelectedRow;
    FrameWidget* mHighlightFrame;
    WrappedTextWidget* mDescription;
    ClickableTextWidget* mCancelButton;
    ClickableTextWidget* mStartButton;
    ButtonGroupWidget* mSideGroup;
    ButtonGroupWidget* mOpponentGroup;
    CheckBoxWidget* mFogBox;
    GroupWidget* mOptionsPanel;
    GameOptions mOptions;
    GameView* mPreviewView;
    MiniMapView2* mPreviewMap;
    int mPreviewedRow;
    FrameWidget* mPreviewFrame;
    bool mTutorial;
    PopupWidget* mPopup;
    std::string mPopupText;
};
