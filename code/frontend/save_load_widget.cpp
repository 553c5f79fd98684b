/*
 * Shows a table of the save files in one folder, used to load a save or to write one. Rows are
 * read from the folder's .sav headers, with an empty row at the end in save mode, and a fixed
 * number of visible rows show the list from the scroll bar's value on. Selecting a row disables
 * the other rows and the scroll bar, and keeps the row's texts so that deselecting can put them
 * back. Questions and results appear as popups on the top-level group while the widget is
 * disabled, and their answers drive writing, overwriting or deleting.
 */
#include "frontend/save_load_widget.h"

#include "cross_platform/file_system.h"
#include "cross_platform/find_files.h"
#include "frontend/save_load_widget_listener.h"
#include "game/game.h"
#include "game/save_game_header.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/text_widget.h"
#include "input/keyboard.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const int KEY_ESCAPE = 27;
    const char* const ROW_IMAGE = "data/gui/save_load_back.png";
    const char* const SCROLL_BAR_FOLDER = "data/gui/scrollbars/test2";

    const Font* TitleFont()
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    }

    const Font* SmallFont()
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 18);
    }

    // A missing font counts as zero height, so the layout arithmetic still works out.
    int HeightOf(const Font* font)
    {
        return font ? font->GetHeight() : 0;
    }
}

SaveLoadWidget::SaveLoadWidget(SaveOrLoad mode, const std::string& folder, const Game* game)
    : GroupWidget(0, 0), mListener(nullptr), mMode(mode), mFolder(folder), mGame(game), mTableGroup(nullptr),
      mVisibleRows(VISIBLE_ROW_COUNT), mScrollBar(nullptr), mCloseButton(nullptr), mFirstVisibleRow(0),
      mSelectedRow(-1), mPopup(nullptr)
{
    // Rows come first because building the table sets the scroll range from their count.
    // DeselectAllRows then sets each title's editability by mode; there is nothing to restore yet,
    // since no row is selected.
    PopulateRows();
    BuildTable();
    Refresh();
    DeselectAllRows();
}

void SaveLoadWidget::PopulateRows()
{
    mRows.clear();
    FindFiles::FileInfo info;
    // Files come in the order the search finds them; folders are skipped even if their name
    // matches.
    for (bool found = FindFiles::MyFindFirstFile(mFolder, "*.sav", info); found;
         found = FindFiles::MyFindNextFile(info))
    {
        if (info.IsFolder())
            continue;
        SaveGameHeader header;
        header.Read(info.GetName());
        mRows.push_back(Row{info.GetName(), header.GetTitle(), header.GetMissionName(), header.GetGameType()});
    }
    // The empty row, with no path, is the slot for a new save; later code tells it from a file by
    // that empty path.
    if (mMode == SAVE)
        mRows.push_back(Row());
}

void SaveLoadWidget::BuildTable()
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    const Image* rowImage = renderSys->GetImageManager()->GetImage(ROW_IMAGE);
    const Font* titleFont = TitleFont();
    const Font* smallFont = SmallFont();
    const int rowWidth = rowImage ? rowImage->GetSizeX() : 0;
    const int rowHeight = rowImage ? rowImage->GetSizeY() : 0;
    // Centres the title line and the small line together in a row, e.g. a 64-pixel row with fonts
    // 28 and 20 high starts the text 8 pixels down.
    const int textOffset = (rowHeight - HeightOf(titleFont) - HeightOf(smallFont)) / 2;

    mTableGroup = new GroupWidget(0, 0);
    mTableGroup->SetSizeX(rowWidth);
    mTableGroup->SetSizeY(VISIBLE_ROW_COUNT * rowHeight);
    // The buttons first, so that the texts lie over them.
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        mVisibleRows[i].button = new ImageButtonWidget(0, i * rowHeight, rowImage);
        mVisibleRows[i].button->SetListener(this);
        mTableGroup->AddChild(mVisibleRows[i].button, ADD_AT_END);
    }
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        const int y = i * rowHeight + textOffset;
        VisibleRowWidgets& widgets = mVisibleRows[i];
        widgets.title = new EditableTextWidget(5, y, rowWidth - 10, "", false, titleFont,
                                               Colour(0.9f, 0.9f, 0.9f, 1.0f));
        widgets.title->SetListener(this);
        // Mission and game type share a line; the game type is moved to the right edge later, once
        // its text is known.
        widgets.mission = new TextWidget(5, y + HeightOf(titleFont), "<map>", smallFont);
        widgets.gameType = new TextWidget(5, y + HeightOf(titleFont), "<gameType>", smallFont);
        mTableGroup->AddChild(widgets.title, ADD_AT_END);
        mTableGroup->AddChild(widgets.mission, ADD_AT_END);
        mTableGroup->AddChild(widgets.gameType, ADD_AT_END);
    }
    mTableGroup->SetX((renderSys->GetScreenSizeX() - mTableGroup->GetSizeX()) / 2);
    mTableGroup->SetY((renderSys->GetScreenSizeY() - mTableGroup->GetSizeY()) / 2 + 40);

    // The scroll bar stands 16 pixels right of the table and matches its height; its range is set
    // from the row count just after.
    mScrollBar = VerticalScrollBarWidget::Create(mTableGroup->GetX() + mTableGroup->GetSizeX() + 16,
                                                 mTableGroup->GetY(), mTableGroup->GetSizeY(), 0,
                                                 SCROLL_BAR_FOLDER);
    mScrollBar->SetListener(this);
    UpdateScrollRange();
    AddChild(mScrollBar, ADD_AT_END);
    AddChild(mTableGroup, ADD_AT_END);

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    // With its inside image removed, the frame draws only its border around the table.
    frame->SetInsideImage(nullptr);
    frame->Frame(mTableGroup, 0, 0);
    AddChild(frame, ADD_AT_END);
    SnapToChildren();

    TextWidget* hint = new TextWidget(0, 0, "(Shift + Click to delete)", titleFont);
    // The hint goes under the widget's bottom right corner; the size is then snapped again so that
    // the close button is placed from the larger bounds.
    hint->SetX(GetX() + GetSizeX() - hint->GetSizeX());
    hint->SetY(GetY() + GetSizeY());
    AddChild(hint, ADD_AT_END);
    SnapToChildren();

    mCloseButton = new ImageButtonWidget(0, 0, renderSys->GetImageManager()->GetImage("data/gui/close.png"));
    mCloseButton->SetTooltip("Close");
    mCloseButton->SetListener(this);
    // The close button sits 54 pixels above the widget's top, with its right edge 4 pixels past
    // the widget's.
    mCloseButton->SetX(GetX() + GetSizeX() - mCloseButton->GetSizeX() + 4);
    mCloseButton->SetY(GetY() - 54);
    AddChild(mCloseButton, ADD_AT_END);
}

void SaveLoadWidget::UpdateScrollRange()
{
    // The bar's value is the first visible row, so its maximum is the count beyond one screenful,
    // e.g. 15 rows with 12 visible gives 3; a shorter list gives 0.
    const int maximum = GetRowCount() - VISIBLE_ROW_COUNT;
    mScrollBar->SetMaxValue(maximum > 0 ? maximum : 0);
}

void SaveLoadWidget::Refresh()
{
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        const int row = mFirstVisibleRow + i;
        VisibleRowWidgets& widgets = mVisibleRows[i];
        if (row < GetRowCount())
        {
            ShowTitle(widgets.title, mRows[row].title);
            widgets.mission->SetText(mRows[row].mission);
            widgets.gameType->SetText(mRows[row].gameType);
        }
        else
        {
            widgets.title->SetText("");
            widgets.mission->SetText("");
            widgets.gameType->SetText("");
        }
        // Aligned on every pass because the width of the game type text changes with it.
        RightAlignGameType(widgets.gameType);
    }
}

void SaveLoadWidget::ShowTitle(EditableTextWidget* field, const std::string& title)
{
    // Characters are dropped from the end one at a time until the field accepts the text.
    std::string shown = title;
    // A field with no room at all (its row picture missing) shows nothing.
    while (!shown.empty() && !field->IsTextAllowed(shown))
        shown.pop_back();
    field->SetText(shown);
}

void SaveLoadWidget::RightAlignGameType(TextWidget* gameType)
{
    gameType->SetX(mTableGroup->GetX() + mTableGroup->GetSizeX() - gameType->GetSizeX() - 5);
}

void SaveLoadWidget::SelectRow(int row, bool forDelete)
{
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        const int index = mFirstVisibleRow + i;
        VisibleRowWidgets& widgets = mVisibleRows[i];
        // Only the chosen row's button stays enabled and held down; every other row is disabled
        // and stops being editable, so no second row can be picked.
        if (index < GetRowCount() && index == row)
        {
            if (!forDelete)
            {
                widgets.title->SetEditable(true);
                widgets.title->SetKeepFocus(true);
                widgets.title->SetFocus(true);
                widgets.title->SelectAll();
            }
            widgets.button->SetDisabled(false);
            widgets.button->SetStuckDown(true);
            // The row's texts are kept so that DeselectAllRows can put them back after a preview
            // or a cancelled question.
            mSavedTitle = mRows[index].title;
            mSavedMission = mRows[index].mission;
            mSavedGameType = mRows[index].gameType;
            if (mMode == SAVE && !forDelete)
            {
                // The row shows what it will hold once written.
                std::string mission;
                std::string gameType;
                mGame->GetSaveGameHeader(mission, gameType);
                widgets.mission->SetText(mission);
                widgets.gameType->SetText(gameType);
                RightAlignGameType(widgets.gameType);
            }
        }
        else
        {
            widgets.title->SetKeepFocus(false);
            widgets.title->SetFocus(false);
            widgets.title->SetEditable(false);
            widgets.button->SetStuckDown(false);
            widgets.button->SetDisabled(true);
        }
    }
    mSelectedRow = row;
    // The scroll bar is locked while a row is selected, so the first visible row, and with it the
    // selected row's place in the table, stays the same until deselection.
    mScrollBar->SetDisabled(true);
}

void SaveLoadWidget::DeselectAllRows()
{
    if (mSelectedRow >= 0)
    {
        // Putting back the saved texts and refreshing discards the save-mode preview and anything
        // typed into the title.
        mRows[mSelectedRow].title = mSavedTitle;
        mRows[mSelectedRow].mission = mSavedMission;
        mRows[mSelectedRow].gameType = mSavedGameType;
        Refresh();
    }
    for (VisibleRowWidgets& widgets : mVisibleRows)
    {
        widgets.title->SetKeepFocus(false);
        widgets.title->SetFocus(false);
        // Only a save's title is ever typed; in the load list a click loads.
        widgets.title->SetEditable(mMode == SAVE);
        widgets.button->SetDisabled(false);
        widgets.button->SetStuckDown(false);
    }
    mSelectedRow = -1;
    mScrollBar->SetDisabled(false);
}

int SaveLoadWidget::FindTableRow(const ButtonWidget* button) const
{
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        if (mVisibleRows[i].button == button)
            return i;
    }
    return -1;
}

bool SaveLoadWidget::IsShiftDown() const
{
    const Keyboard* keyboard = Keyboard::GetSingleton();
    return keyboard->IsKeyDown(SDLK_LSHIFT) || keyboard->IsKeyDown(SDLK_RSHIFT);
}

void SaveLoadWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mCloseButton)
    {
        if (mListener)
            mListener->SaveLoadWidget_Back();
        return;
    }
    // Clicks are ignored while a row is selected; the question or the typing must end first.
    if (mSelectedRow >= 0)
        return;

    const int tableRow = FindTableRow(button);
    const int index = tableRow < 0 ? -1 : mFirstVisibleRow + tableRow;
    // A button outside the table, or a blank line past the last row, only resets the rows.
    if (index < 0 || index >= GetRowCount())
    {
        DeselectAllRows();
        return;
    }
    VisibleRowWidgets& widgets = mVisibleRows[tableRow];
    if (IsShiftDown())
    {
        widgets.title->SetFocus(false);
        // Shift-click only asks about rows with a file; the empty new-save row is left alone.
        if (!mRows[index].path.empty())
        {
            SelectRow(index, true);
            DisplayPopup("Delete " + mRows[index].title + "?",
                         {PopupWidget::Item("Yes", DELETE_YES, 0), PopupWidget::Item("No", DELETE_NO, 0)});
        }
        return;
    }
    if (mMode == SAVE)
    {
        SelectRow(index, false);
        return;
    }
    widgets.title->SetFocus(false);
    CampaignProgress* progress = nullptr;
    // The listener receives what LoadGame returned, null included, and decides what becomes of
    // both.
    Game* game = Game::LoadGame(mRows[index].path, &progress);
    if (mListener)
        mListener->SaveLoadWidget_AfterLoad(game, progress);
}

void SaveLoadWidget::EditableTextWidget_EnterPressed(EditableTextWidget* field)
{
    // A save needs a selected row and a non-empty title; otherwise Enter does nothing.
    if (mMode != SAVE || mSelectedRow < 0 || field->GetText().empty())
        return;
    field->SetKeepFocus(false);
    field->SetFocus(false);
    const Row& row = mRows[mSelectedRow];
    // The new-save row is written at once; a row with a file first asks about overwriting, naming
    // the title it had before editing.
    if (row.path.empty())
    {
        WriteSave(mGame->NewSaveGame(mFolder, field->GetText()));
        return;
    }
    DisplayPopup("Overwrite " + mSavedTitle + "?",
                 {PopupWidget::Item("Yes", OVERWRITE_YES, 0), PopupWidget::Item("No", OVERWRITE_NO, 0)});
}

void SaveLoadWidget::EditableTextWidget_EscapePressed(EditableTextWidget*)
{
    DeselectAllRows();
}

void SaveLoadWidget::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
{
    if (value == mFirstVisibleRow)
        return;
    mFirstVisibleRow = value;
    Refresh();
}

bool SaveLoadWidget::OnKeyDown(int key, char ascii)
{
    // While a question is shown the table takes no keys.
    if (IsDisabled() || !IsVisible())
        return false;
    // Escape goes to the listener's Back only when no row is selected; otherwise keys pass on to
    // the children.
    if (key == KEY_ESCAPE && mSelectedRow < 0 && mListener)
    {
        mListener->SaveLoadWidget_Back();
        return true;
    }
    return GroupWidget::OnKeyDown(key, ascii);
}

void SaveLoadWidget::DisplayPopup(const std::string& text, const std::vector<PopupWidget::Item>& items)
{
    mPopup = new PopupWidget(text, items, this);
    mPopupText = text;
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mPopup, ADD_AT_END);
    // Disabled until ClosePopup, so the table takes no clicks or keys behind the question.
    SetDisabled(true);
}

void SaveLoadWidget::ClosePopup()
{
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mPopup, true);
    mPopup = nullptr;
    mPopupText.clear();
    SetDisabled(false);
}

void SaveLoadWidget::WriteSave(bool written)
{
    if (written)
    {
        DisplayPopup("Save complete.", {PopupWidget::Item("Ok", SAVE_DONE_OK, 0)});
        return;
    }
    // The old file, if any, is left as it was; the holder is not told of a
    // save, so the player can try again.
    DisplayPopup("Save failed.", {PopupWidget::Item("Ok", SAVE_FAILED_OK, 0)});
}

void SaveLoadWidget::DeleteSelectedRow()
{
    // The file is deleted first; then the selection is cleared and the list is reread from the
    // folder, so the table is current before the result is shown.
    const bool deleted = MyDeleteFile(mRows[mSelectedRow].path);
    DeselectAllRows();
    PopulateRows();
    UpdateScrollRange();
    Refresh();
    if (deleted)
        DisplayPopup("Deleted.", {PopupWidget::Item("Ok", DELETE_DONE_OK, 0)});
    else
        DisplayPopup("Delete failed.", {PopupWidget::Item("Ok", DELETE_FAILED_OK, 0)});
}

void SaveLoadWidget::PopupWidget_ItemActivated(PopupWidget*, int id)
{
    // The popup is closed first so that a follow-up popup from WriteSave or DeleteSelectedRow
    // becomes the new mPopup.
    ClosePopup();
    switch (id)
    {
    case OVERWRITE_YES:
    {
        // The table row is still valid because the scroll bar has stayed locked since SelectRow.
        // The title is read before DeselectAllRows refreshes the field back to the old text.
        const int tableRow = mSelectedRow - mFirstVisibleRow;
        const std::string title = mVisibleRows[tableRow].title->GetText();
        const bool written = mGame->OverwriteSaveGame(mRows[mSelectedRow].path, title);
        DeselectAllRows();
        PopulateRows();
        UpdateScrollRange();
        Refresh();
        WriteSave(written);
        break;
    }
    case OVERWRITE_NO:
    case DELETE_NO:
    case SAVE_FAILED_OK:
        DeselectAllRows();
        break;
    case SAVE_DONE_OK:
        if (mListener)
            mListener->SaveLoadWidget_AfterSave();
        break;
    case DELETE_YES:
        DeleteSelectedRow();
        break;
    default:
        break;
    }
}
