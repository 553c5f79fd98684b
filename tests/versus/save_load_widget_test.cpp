// The table of saves, in save mode during a match and in load mode on the
// load screens: rows and scrolling, new saves, overwriting, deleting, the
// keys, and the failures the player must be told of.
#include "menu_fixture.h"

#include "frontend/save_load_widget.h"
#include "frontend/save_load_widget_listener.h"
#include "game/campaign_progress.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/save_game_header.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "support/test_paths.h"

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

namespace
{
    // The trailing slash is needed because SavePath appends the file name directly to the folder.
    const std::string FOLDER = "data/savegames/versus/";

    // Counts each listener call. It also takes ownership of whatever a load hands over, and each
    // new load deletes what the previous one kept.
    struct Recorder : public SaveLoadWidgetListener
    {
        void SaveLoadWidget_AfterLoad(Game* game, CampaignProgress* progress) override
        {
            ++loads;
            // A null game is stored as well, so after a failed load `loaded` is empty, as the load
            // test checks.
            loaded.reset(game);
            loadedProgress.reset(progress);
        }
        void SaveLoadWidget_AfterSave() override { ++saves; }
        void SaveLoadWidget_Back() override { ++backs; }

        int loads = 0;
        int saves = 0;
        int backs = 0;
        std::unique_ptr<Game> loaded;
        std::unique_ptr<CampaignProgress> loadedProgress;
    };

    std::string SavePath(int number)
    {
        // For example, SavePath(3) gives "data/savegames/versus/game-3.sav".
        return FOLDER + "game-" + std::to_string(number) + ".sav";
    }

    SaveGameHeader HeaderOf(const std::string& path)
    {
        SaveGameHeader header;
        // EXPECT is used here because an ASSERT cannot appear in a function that returns a value.
        // A failed read is reported together with the path, and the header is returned as it is.
        EXPECT_TRUE(header.Read(path)) << path;
        return header;
    }

    // Makes a file that even root cannot delete, where the file system
    // allows it; false where it does not.
    bool MakeUndeletable(const std::string& path, bool undeletable)
    {
        // The flags are both read and written through this read-only descriptor.
        const int descriptor = open(path.c_str(), O_RDONLY);
        if (descriptor < 0)
            return false;
        int flags = 0;
        bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
        if (done)
        {
            // Only the immutable bit is set or cleared; all other flags the file already has are
            // kept.
            flags = undeletable ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
        }
        // The descriptor is closed whether or not either ioctl succeeded.
        close(descriptor);
        return done;
    }
}

class SaveLoadWidgetTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // A game is loaded for every test. Only save mode passes it to the widget, and saves are
        // written from it.
        mGame.reset(LoadVersusMission("skirmish"));
        ASSERT_TRUE(mGame);
    }

    void TearDown() override
    {
        // The game is deleted while the fixture's GUI is still up.
        mGame.reset();
        MenuTest::TearDown();
    }

    void WriteSaves(int count)
    {
        // An ASSERT failure here returns only from this helper; the calling test goes on running.
        for (int i = 0; i < count; ++i)
            ASSERT_TRUE(mGame->OverwriteSaveGame(SavePath(i), "Save " + std::to_string(i)));
    }

    SaveLoadWidget* Open(SaveLoadWidget::SaveOrLoad mode, const std::string& folder = FOLDER)
    {
        // Load mode gets a null game, so in load mode the widget works from the files alone.
        SaveLoadWidget* widget = new SaveLoadWidget(mode, folder, mode == SaveLoadWidget::SAVE ? mGame.get() : nullptr);
        widget->SetListener(&mRecorder);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(widget);
        RunFrames(2);
        return widget;
    }

    const Widget& RowButton(const SaveLoadWidget* widget, int tableRow)
    {
        return *widget->GetVisibleRowWidgets(tableRow).button;
    }

    std::string TitleShown(const SaveLoadWidget* widget, int tableRow)
    {
        return widget->GetVisibleRowWidgets(tableRow).title->GetText();
    }

    void Answer(SaveLoadWidget* widget, int item)
    {
        // A missing popup ends only this helper; the caller continues. In the questions below,
        // item 0 confirms and item 1 declines.
        ASSERT_NE(nullptr, widget->GetPopup());
        widget->GetPopup()->ActivateItem(item);
        RunFrames(2);
    }

    std::unique_ptr<Game> mGame;
    Recorder mRecorder;
};

TEST_F(SaveLoadWidgetTest, RowsAndScrollRangeFollowTheFolder)
{
    struct Case
    {
        SaveLoadWidget::SaveOrLoad mode;
        int saves;
        int rows;
        int maximum;
    };
    // In save mode there is one extra row for a new save, so 0 saves give 1 row and 7 give 8. In
    // every case the maximum equals the row count minus eight and never drops below zero: 10 rows
    // give 2 and 9 rows give 1.
    const Case cases[] = {
        {SaveLoadWidget::LOAD, 0, 0, 0},
        {SaveLoadWidget::SAVE, 0, 1, 0},
        {SaveLoadWidget::SAVE, 7, 8, 0},
        {SaveLoadWidget::LOAD, 9, 9, 1},
        {SaveLoadWidget::SAVE, 9, 10, 2},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::to_string(test.saves) + " saves, mode " + std::to_string(test.mode));
        std::filesystem::remove_all(FOLDER);
        std::filesystem::create_directories(FOLDER);
        WriteSaves(test.saves);
        SaveLoadWidget* widget = Open(test.mode);
        EXPECT_EQ(test.rows, widget->GetRowCount());
        EXPECT_EQ(test.maximum, widget->GetScrollBar()->GetMaxValue());
        if (test.mode == SaveLoadWidget::SAVE)
        {
            // In save mode the last row is the new-save row, and it has no path.
            EXPECT_TRUE(widget->GetRow(test.rows - 1).path.empty());
        }
        for (int i = 0; i < SaveLoadWidget::VISIBLE_ROW_COUNT; ++i)
        {
            // Save i shows on visible row i. Visible rows past the saves show an empty title and
            // an empty type.
            const bool listed = i < test.saves;
            EXPECT_EQ(listed ? "Save " + std::to_string(i) : std::string(), TitleShown(widget, i));
            EXPECT_EQ(listed ? "vs cpu" : "", widget->GetVisibleRowWidgets(i).gameType->GetText());
        }
        // The widget is taken down and a frame is run, so the next case opens its own widget on a
        // fresh folder.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(widget);
        RunFrame();
    }
}

TEST_F(SaveLoadWidgetTest, ANewSaveTakesTheSmallestFreeNumberAndTheTypedTitle)
{
    // Slots 0 and 2 are taken, so the new save must go to 1. The new-save row comes after the two
    // saves, at row 2.
    ASSERT_TRUE(mGame->OverwriteSaveGame(SavePath(0), "First"));
    ASSERT_TRUE(mGame->OverwriteSaveGame(SavePath(2), "Third"));
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE);
    ASSERT_EQ(3, widget->GetRowCount());

    ClickOn(RowButton(widget, 2));
    ASSERT_EQ(2, widget->GetSelectedRow());
    // While the title is typed the row shows what it will hold.
    EXPECT_EQ(mGame->GetMissionInfo()->GetName(), widget->GetVisibleRowWidgets(2).mission->GetText());
    EXPECT_EQ("vs cpu", widget->GetVisibleRowWidgets(2).gameType->GetText());

    // With no title typed, Return opens no popup and writes no file.
    PressKey("Return");
    EXPECT_EQ(nullptr, widget->GetPopup()) << "Enter on an empty title does nothing";
    EXPECT_FALSE(std::filesystem::exists(SavePath(1)));

    TypeText("Dawn patrol");
    EXPECT_EQ("Dawn patrol", TitleShown(widget, 2));
    PressKey("Return");
    // The popup is waited for over frames rather than checked straight after the key press.
    ASSERT_TRUE(RunUntil([&] { return widget->GetPopup() != nullptr; }));
    EXPECT_EQ("Save complete.", widget->GetPopupText());
    const SaveGameHeader header = HeaderOf(SavePath(1));
    EXPECT_EQ("Dawn patrol", header.GetTitle());
    EXPECT_EQ(mGame->GetMissionInfo()->GetName(), header.GetMissionName());
    EXPECT_EQ("vs cpu", header.GetGameType());
    // The save is reported to the listener only once the "Save complete." popup has been answered.
    EXPECT_EQ(0, mRecorder.saves);
    Answer(widget, 0);
    EXPECT_EQ(1, mRecorder.saves);
    Screenshot("save-widget-after-save");
}

TEST_F(SaveLoadWidgetTest, OverwriteAsksWithTheOldTitleAndNoLeavesTheFileAlone)
{
    ASSERT_TRUE(mGame->OverwriteSaveGame(SavePath(0), "Old"));
    // The file's bytes are kept so they can be compared after the overwrite is declined.
    const std::string before = TestPaths::ReadWholeFile(SavePath(0));
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE);

    ClickOn(RowButton(widget, 0));
    TypeText("New");
    PressKey("Return");
    ASSERT_TRUE(RunUntil([&] { return widget->GetPopup() != nullptr; }));
    EXPECT_EQ("Overwrite Old?", widget->GetPopupText());
    Screenshot("save-widget-overwrite-question");
    Answer(widget, 1);
    EXPECT_EQ(before, TestPaths::ReadWholeFile(SavePath(0)));
    // Declining clears the selection, and the row shows "Old" again even though "New" was typed.
    EXPECT_EQ(-1, widget->GetSelectedRow());
    EXPECT_EQ("Old", TitleShown(widget, 0));

    ClickOn(RowButton(widget, 0));
    TypeText("New");
    PressKey("Return");
    ASSERT_TRUE(RunUntil([&] { return widget->GetPopup() != nullptr; }));
    Answer(widget, 0);
    EXPECT_EQ("Save complete.", widget->GetPopupText());
    EXPECT_EQ("New", HeaderOf(SavePath(0)).GetTitle());
    EXPECT_EQ("New", TitleShown(widget, 0));
    // The overwrite reuses slot 0 and does not take a new number.
    EXPECT_FALSE(std::filesystem::exists(SavePath(1)));
}

TEST_F(SaveLoadWidgetTest, ShiftClickDeletesAFileAndNothingElse)
{
    WriteSaves(2);
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE);

    // The new-save row and an empty row have no file to delete.
    ShiftClickOn(RowButton(widget, 2));
    EXPECT_EQ(nullptr, widget->GetPopup());
    ShiftClickOn(RowButton(widget, 5));
    EXPECT_EQ(nullptr, widget->GetPopup());
    EXPECT_EQ(-1, widget->GetSelectedRow());

    ShiftClickOn(RowButton(widget, 1));
    ASSERT_NE(nullptr, widget->GetPopup());
    EXPECT_EQ("Delete Save 1?", widget->GetPopupText());
    Screenshot("save-widget-delete-question");
    // Declining leaves the file in place.
    Answer(widget, 1);
    EXPECT_TRUE(std::filesystem::exists(SavePath(1)));

    ShiftClickOn(RowButton(widget, 1));
    Answer(widget, 0);
    EXPECT_EQ("Deleted.", widget->GetPopupText());
    EXPECT_FALSE(std::filesystem::exists(SavePath(1)));
    EXPECT_TRUE(std::filesystem::exists(SavePath(0)));
    // The count drops from 3 to 2 because the new-save row stays in the table.
    EXPECT_EQ(2, widget->GetRowCount());
    // This answer dismisses the "Deleted." message; after it the widget takes input again.
    Answer(widget, 0);
    EXPECT_EQ(nullptr, widget->GetPopup());
    EXPECT_FALSE(widget->IsDisabled());
}

TEST_F(SaveLoadWidgetTest, WhileARowIsEditedTheOtherRowsAndTheScrollBarAreInert)
{
    WriteSaves(9);
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE);
    ClickOn(RowButton(widget, 1));
    ASSERT_EQ(1, widget->GetSelectedRow());

    // While row 1 is being edited, a click on another row does not change the selection.
    ClickOn(RowButton(widget, 3));
    EXPECT_EQ(1, widget->GetSelectedRow());
    const VerticalScrollBarWidget* bar = widget->GetScrollBar();
    // The down arrow sits at the bottom of the bar.
    ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
    EXPECT_EQ(0, widget->GetFirstVisibleRow());
    EXPECT_EQ(0, bar->GetValue());

    // Escape ends the edit and puts the row back; then it means "back".
    TypeText("Changed");
    PressKey("Escape");
    EXPECT_EQ(-1, widget->GetSelectedRow());
    EXPECT_EQ("Save 1", TitleShown(widget, 1));
    EXPECT_EQ(0, mRecorder.backs);
    // With nothing selected, Escape goes to the listener as back.
    PressKey("Escape");
    EXPECT_EQ(1, mRecorder.backs);

    // Unselected, the scroll bar moves the names up by one.
    ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
    // With the first visible row now 1, visible row 0 shows table row 1.
    EXPECT_EQ(1, widget->GetFirstVisibleRow());
    EXPECT_EQ("Save 1", TitleShown(widget, 0));
    Screenshot("save-widget-scrolled");

    ClickOn(*widget->GetCloseButton());
    // The close button is reported as back too.
    EXPECT_EQ(2, mRecorder.backs);
}

TEST_F(SaveLoadWidgetTest, ALoadClickHandsOverTheMatchOrNothing)
{
    WriteSaves(1);
    // Slot 1 holds text that is not a save; clicking it still counts as a load, but the game
    // handed over is null.
    TestPaths::WriteWholeFile(SavePath(1), "not a save");
    SaveLoadWidget* widget = Open(SaveLoadWidget::LOAD);
    Screenshot("load-widget");

    ClickOn(RowButton(widget, 0));
    ASSERT_EQ(1, mRecorder.loads);
    ASSERT_TRUE(mRecorder.loaded);
    EXPECT_EQ(mGame->GetMissionInfo()->GetName(), mRecorder.loaded->GetMissionInfo()->GetName());
    // A versus save hands over no campaign progress.
    EXPECT_FALSE(mRecorder.loadedProgress);
    EXPECT_FALSE(widget->GetVisibleRowWidgets(0).title->IsFocused());

    ClickOn(RowButton(widget, 1));
    EXPECT_EQ(2, mRecorder.loads);
    EXPECT_FALSE(mRecorder.loaded);
    EXPECT_FALSE(mRecorder.loadedProgress);
}

// A text over 256 bytes at the head of a file made the whole list unusable
// to read; a title too wide for its field was refused by the field, which
// kept the title of the row shown there before and then wrote it into this
// save; the scroll range stayed as it was after a delete.
TEST_F(SaveLoadWidgetTest, DamagedAndOverlongHeadersAndTheRangeAfterADelete)
{
    WriteSaves(8);
    {
        std::string bytes;
        // Appends value as four bytes, most significant byte first.
        auto word = [&](int value) {
            for (int shift = 24; shift >= 0; shift -= 8)
                bytes.push_back(static_cast<char>((value >> shift) & 0xff));
        };
        // The length claims one byte more than MAX_TEXT_LENGTH, and exactly that many bytes
        // follow. The row for slot 8 must then show an empty title and type while every other row
        // stays readable.
        word(SaveGameHeader::MAX_TEXT_LENGTH + 1);
        bytes += std::string(SaveGameHeader::MAX_TEXT_LENGTH + 1, 'x');
        TestPaths::WriteWholeFile(SavePath(8), bytes);
    }
    const std::string wide(200, 'W');
    ASSERT_TRUE(mGame->OverwriteSaveGame(SavePath(9), wide));
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE);
    // Ten files (slots 0 to 9) plus the new-save row give 11 rows, and 11 minus 8 gives a maximum
    // of 3.
    ASSERT_EQ(11, widget->GetRowCount());
    EXPECT_EQ("", widget->GetRow(8).title);
    EXPECT_EQ("", widget->GetRow(8).gameType);
    EXPECT_EQ(wide, widget->GetRow(9).title);
    EXPECT_EQ(3, widget->GetScrollBar()->GetMaxValue());

    // Scrolled to the end, the wide title shows as far as it fits.
    const VerticalScrollBarWidget* bar = widget->GetScrollBar();
    // Three clicks on the down arrow make row 3 the first visible one, which puts slot 9 on
    // visible row 6.
    for (int i = 0; i < 3; ++i)
        ClickAt(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 4);
    ASSERT_EQ(3, widget->GetFirstVisibleRow());
    const std::string shown = TitleShown(widget, 6);
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), wide.size());
    // The title shown is a leading part of the wide title.
    EXPECT_EQ(wide.substr(0, shown.size()), shown);
    Screenshot("save-widget-long-title");

    // Enter writes what the field shows, never another row's title.
    ClickOn(RowButton(widget, 6));
    PressKey("Return");
    // The first answer confirms the overwrite question and the second dismisses "Save complete.".
    // The header must then hold the shortened title the field showed.
    Answer(widget, 0);
    EXPECT_EQ(shown, HeaderOf(SavePath(9)).GetTitle());
    Answer(widget, 0);

    // With row 3 first, visible row 5 is table row 8, the damaged file. Deleting it leaves 10 rows
    // and a maximum of 2, so the first visible row drops from 3 to 2.
    ShiftClickOn(RowButton(widget, 5));
    Answer(widget, 0);
    EXPECT_EQ("Deleted.", widget->GetPopupText());
    Answer(widget, 0);
    EXPECT_EQ(10, widget->GetRowCount());
    EXPECT_EQ(2, widget->GetScrollBar()->GetMaxValue());
    EXPECT_EQ(2, widget->GetFirstVisibleRow());
}

// A save that could not be written showed "Save complete." and went on as
// if saved; a delete that failed showed "Deleted.".
TEST_F(SaveLoadWidgetTest, FailedSavesAndDeletesAreToldAndChangeNothing)
{
    // This folder does not exist, so writing a new save into it fails.
    SaveLoadWidget* widget = Open(SaveLoadWidget::SAVE, "data/savegames/missing/");
    ClickOn(RowButton(widget, 0));
    TypeText("Lost");
    PressKey("Return");
    ASSERT_TRUE(RunUntil([&] { return widget->GetPopup() != nullptr; }));
    EXPECT_EQ("Save failed.", widget->GetPopupText());
    Screenshot("save-widget-save-failed");
    Answer(widget, 0);
    EXPECT_EQ(0, mRecorder.saves);
    EXPECT_EQ(-1, widget->GetSelectedRow());
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(widget);

    // An overwrite into a folder that has gone keeps no half file.
    WriteSaves(1);
    widget = Open(SaveLoadWidget::SAVE);
    // The folder is removed after the widget has listed game-0, so the row is still offered for
    // overwriting.
    std::filesystem::remove_all(FOLDER);
    ClickOn(RowButton(widget, 0));
    TypeText("Gone");
    PressKey("Return");
    // This answer confirms the overwrite question.
    Answer(widget, 0);
    EXPECT_EQ("Save failed.", widget->GetPopupText());
    Answer(widget, 0);
    EXPECT_EQ(0, mRecorder.saves);
}

TEST_F(SaveLoadWidgetTest, AFailedDeleteIsToldAndTheRowStays)
{
    WriteSaves(1);
    if (!MakeUndeletable(SavePath(0), true))
        GTEST_SKIP() << "this file system cannot keep a file from being deleted";
    SaveLoadWidget* widget = Open(SaveLoadWidget::LOAD);
    ShiftClickOn(RowButton(widget, 0));
    Answer(widget, 0);
    const std::string message = widget->GetPopupText();
    // The flag is cleared as soon as the message has been read, before any check, so the file can
    // be deleted again.
    MakeUndeletable(SavePath(0), false);
    EXPECT_EQ("Delete failed.", message);
    EXPECT_TRUE(std::filesystem::exists(SavePath(0)));
    EXPECT_EQ(1, widget->GetRowCount());
    EXPECT_EQ("Save 0", TitleShown(widget, 0));
}

TEST_F(SaveLoadWidgetTest, WithoutItsPicturesTheTableStillOpens)
{
    // The folder's pictures gone: each row, and each title field, has no
    // width; the titles show as much as fits, which is nothing.
    std::filesystem::remove(mFolder + "/data/gui");
    std::filesystem::create_directories(mFolder + "/data/gui");
    WriteSaves(2);
    for (SaveLoadWidget::SaveOrLoad mode : {SaveLoadWidget::LOAD, SaveLoadWidget::SAVE})
    {
        SCOPED_TRACE(mode);
        SaveLoadWidget* widget = Open(mode);
        // In save mode the count includes the new-save row.
        EXPECT_EQ(mode == SaveLoadWidget::SAVE ? 3 : 2, widget->GetRowCount());
        EXPECT_EQ("", TitleShown(widget, mode == SaveLoadWidget::SAVE ? 1 : 0));
        // Clears the top-level group between modes, so each mode opens its own widget.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrames(2);
    }
}
