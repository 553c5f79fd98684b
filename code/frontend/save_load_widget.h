#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/popup_widget_listener.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"

#include <string>
#include <vector>

class Game;
class ImageButtonWidget;
class SaveLoadWidgetListener;
class TextWidget;

// The table of the save games of one folder, eight rows at a time with a
// scroll bar, each row showing a save's title, mission and game type. In
// save mode a last, empty row makes a new save, and a click on a row lets
// the player type the save's title (Enter writes it, after asking before an
// old save is replaced); in load mode a click loads the save and hands it to
// the holder. In both modes Shift + click deletes a save after a question.
// While a row is being edited or asked about, the other rows and the scroll
// bar take no input, so the row stays in view.
class SaveLoadWidget : public GroupWidget,
                       public ButtonWidgetListener,
                       public EditableTextWidget::Listener,
                       public VerticalScrollBarWidget::Listener,
                       public PopupWidgetListener
{
public:
    enum SaveOrLoad
    {
        SAVE = 0,
        LOAD = 1
    };

    // One save file as listed: its path (empty for the new-save row) and the
    // texts at its head.
    struct Row
    {
        std::string path;
        std::string title;
        std::string mission;
        std::string gameType;
    };

    // The widgets of one table row.
    struct VisibleRowWidgets
    {
        ImageButtonWidget* button = nullptr;
        EditableTextWidget* title = nullptr;
        TextWidget* mission = nullptr;
        TextWidget* gameType = nullptr;
    };

    // The answers of the popups, as their items report them.
    enum PopupId
    {
        OVERWRITE_YES = 0,
        OVERWRITE_NO = 1,
        SAVE_DONE_OK = 2,
        DELETE_YES = 3,
        DELETE_NO = 4,
        DELETE_DONE_OK = 5,
        SAVE_FAILED_OK = 6,
        DELETE_FAILED_OK = 7
    };

    static const int VISIBLE_ROW_COUNT = 8;

    // `folder` ends with "/"; `game` is the match to save (save mode only),
    // which must outlive the widget.
    SaveLoadWidget(SaveOrLoad mode, const std::string& folder, const Game* game);

    void SetListener(SaveLoadWidgetListener* listener) { mListener = listener; }

    bool OnKeyDown(int key, char ascii) override;

    void ButtonWidget_Activated(ButtonWidget* button) override;
    void EditableTextWidget_EnterPressed(EditableTextWidget* field) override;
    void EditableTextWidget_EscapePressed(EditableTextWidget* field) override;
    void VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget* bar, int value) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    int GetRowCount() const { return static_cast<int>(mRows.size()); }
    int GetVisibleRowCount() const { return VISIBLE_ROW_COUNT; }
    const Row& GetRow(int index) const { return mRows[index]; }
    int GetSelectedRow() const { return mSelectedRow; }
    int GetFirstVisibleRow() const { return mFirstVisibleRow; }
    const VisibleRowWidgets& GetVisibleRowWidgets(int tableRow) const { return mVisibleRows[tableRow]; }
    const VerticalScrollBarWidget* GetScrollBar() const { return mScrollBar; }
    const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }
    // The question or message shown (null when none) and its text.
    PopupWidget* GetPopup() const { return mPopup; }
    const std::string& GetPopupText() const { return mPopupText; }

private:
    SaveLoadWidget(const SaveLoadWidget&) = delete;
    SaveLoadWidget& operator=(const SaveLoadWidget&) = delete;

    void PopulateRows();
    void BuildTable();
    void Refresh();
    void UpdateScrollRange();
    void DeselectAllRows();
    void SelectRow(int row, bool forDelete);
    void RightAlignGameType(TextWidget* gameType);
    // The title as far as it fits the field: a field refuses a text wider
    // than itself, which would leave another row's title in it.
    void ShowTitle(EditableTextWidget* field, const std::string& title);
    int FindTableRow(const ButtonWidget* button) const;
    bool IsShiftDown() const;

    void DisplayPopup(const std::string& text, const std::vector<PopupWidget::Item>& items);
    void ClosePopup();
    void WriteSave(bool written);
    void DeleteSelectedRow();

    SaveLoadWidgetListener* mListener;
    SaveOrLoad mMode;
    std::string mFolder;
    const Game* mGame;
    GroupWidget* mTableGroup;
    std::vector<VisibleRowWidgets> mVisibleRows;
    VerticalScrollBarWidget* mScrollBar;
    ImageButtonWidget* mCloseButton;
    int mFirstVisibleRow;
    int mSelectedRow;
    std::string mSavedTitle;
    std::string mSavedMission;
    std::string mSavedGameType;
    std::vector<Row> mRows;
    PopupWidget* mPopup;
    std::string mPopupText;
};
