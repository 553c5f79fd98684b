/*
 * Tests of the tutorial panel that TutorialWidget::Create builds from a mission text file, and of
 * when the battle screen builds one. Create returns null when a file yields no pages, so each test
 * first asserts the panel exists. The files are either written under the fixture folder through
 * WriteText or taken from checked-in fixtures. Paragraph builds text that wraps to an exact number
 * of lines, measured with WrappedTextWidget::BreakIntoLines at TutorialWidget::PAGE_WIDTH in the
 * 20-point typewriter font. That lets the tests predict where pages split and compare the joined
 * pages with the source words. The widget is driven through its button callback and mouse
 * handlers, and the last test checks the view's click routing.
 */
#include "panel_fixture.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/game_view_state.h"
#include "game_view/tutorial_pages.h"
#include "game_view/tutorial_widget.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/render_sys.h"
#include "support/match_builder.h"
#include "support/test_paths.h"

#include <memory>
#include <string>
#include <vector>

// The tutorial panel: its pages, buttons and dragging, and when the battle
// screen builds one.
namespace
{
    // A state covering the whole screen that notes the clicks it gets.
    class TutorialClickState : public GameViewState
    {
    public:
        // Sized to the whole 1024×768 screen so that any press the tutorial panel lets through
        // lands here and shows up in mClicks.
        explicit TutorialClickState(GameView* view) : GameViewState(view)
        {
            SetSizeX(1024);
            SetSizeY(768);
        }
        bool OnMouseButtonDown(MouseButton, int, int) override
        {
            // Counts every button and reports the press as handled, so the view's return value
            // alone cannot tell who took it; only the count can.
            ++mClicks;
            return true;
        }
        int mClicks = 0;
    };

    class TutorialTest : public PanelTest
    {
    protected:
        const Font* PageFont() const
        {
            // The line counts below hold only while the panel wraps with this same font and size.
            return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 20);
        }

        int LineCount(const std::string& text) const
        {
            std::vector<std::string> lines;
            // Breaks the text as a page of PAGE_WIDTH pixels would and returns how many lines that
            // gives.
            WrappedTextWidget::BreakIntoLines(TutorialWidget::PAGE_WIDTH, text, PageFont(), lines);
            return static_cast<int>(lines.size());
        }

        // Numbered words until the paragraph wraps to that many lines. A
        // word is wider than a pixel, so a wrap that never breaks stops
        // the search at a page width of words a line.
        std::string Paragraph(int lines, const std::string& word) const
        {
            std::string text;
            // Appends the next numbered word only while the trial string, without its trailing
            // space, still wraps to at most `lines` lines. For Paragraph(3, "beta") that adds
            // "beta0 ", "beta1 " and so on until one more word would need a fourth line. The
            // numbers make every word distinct, so a dropped or reordered word shows in the later
            // string comparisons. The lines × PAGE_WIDTH bound ends the loop if the wrap never
            // breaks.
            for (int i = 0; i < lines * TutorialWidget::PAGE_WIDTH && LineCount(text + word + std::to_string(i)) <= lines;
                 ++i)
                text += word + std::to_string(i) + " ";
            // Fails if the bound stopped the search before the paragraph reached the asked line
            // count.
            EXPECT_EQ(lines, LineCount(text));
            return text;
        }

        std::string WriteText(const std::string& name, const std::string& text) const
        {
            // Create is given this relative path, while the file itself is written under mFolder.
            const std::string path = "data/missions/" + name;
            TestPaths::WriteWholeFile(mFolder + "/" + path, text);
            return path;
        }

        std::unique_ptr<TutorialWidget> Open(const std::string& path) const
        {
            // Create hands back a raw pointer, or null when the file gives no pages; the
            // unique_ptr frees the widget when the test ends.
            return std::unique_ptr<TutorialWidget>(TutorialWidget::Create(path));
        }
    };
}

TEST_F(TutorialTest, SectionsFillPagesOfFiveLines)
{
    const std::string first = Paragraph(12, "alpha");
    const std::string second = Paragraph(3, "beta");
    // The line holding only ">" marks a section break. The 12-line section fills pages of 5, 5 and
    // 2, and the 3-line section starts a page of its own.
    std::unique_ptr<TutorialWidget> panel = Open(WriteText("twelve.tut", first + "\n>\n" + second));
    ASSERT_TRUE(panel);
    ASSERT_EQ(4, panel->GetPageCount());
    const int expected[] = {5, 5, 2, 3};
    std::string words;
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i], LineCount(panel->GetPage(i))) << i;
        words += panel->GetPage(i);
    }
    // The marker and its line breaks appear on no page. Each paragraph ends in a space, so the
    // pages joined back give the two paragraphs with nothing between them.
    EXPECT_EQ(first + second, words);

    // Page 0 shows first, Prev disabled; Next walks to the end.
    EXPECT_EQ(0, panel->GetCurrentPage());
    // The text widget is sized to the lines of the current page: here 5 × font height.
    EXPECT_EQ(5 * PageFont()->GetHeight(), panel->GetPageText()->GetSizeY());
    EXPECT_TRUE(panel->GetPrevPageButton()->IsDisabled());
    for (int i = 1; i < 4; ++i)
    {
        // Calls the button callback directly, without a mouse press; each step enables Prev.
        panel->ButtonWidget_Activated(panel->GetNextPageButton());
        EXPECT_EQ(i, panel->GetCurrentPage());
        EXPECT_FALSE(panel->GetPrevPageButton()->IsDisabled());
    }
    EXPECT_TRUE(panel->GetNextPageButton()->IsDisabled());
    panel->ButtonWidget_Activated(panel->GetPrevPageButton());
    EXPECT_EQ(2, panel->GetCurrentPage());
    // Back on page 2, which has 2 lines, the text widget shrinks to 2 font heights, so it is
    // resized on each page change.
    EXPECT_EQ(2 * PageFont()->GetHeight(), panel->GetPageText()->GetSizeY());
}

TEST_F(TutorialTest, AWordWiderThanThePageStartingAPageLeavesRoomForTheEmptyLineAboveIt)
{
    // Five lines, then a word wider than the page: it starts the second
    // page, where the panel's wrap puts an empty line above it. The page
    // gives up its fifth line so that it still shows five, and the words
    // stay in order.
    std::string wide;
    // Grows a run of W's to the longest that still fits one line, and the `+= "W"` after the loop
    // makes it one letter too wide. The assert bounds the loop: with each W wider than a pixel, no
    // more than PAGE_WIDTH of them can fit.
    while (LineCount(wide + "W") == 1)
    {
        ASSERT_LT(wide.size(), static_cast<size_t>(TutorialWidget::PAGE_WIDTH)) << "a W is wider than a pixel";
        wide += "W";
    }
    wide += "W";
    const std::string before = Paragraph(5, "alpha");
    const std::string after = Paragraph(5, "beta");
    // `before` ends in a space, so the wide run stands as its own word right after the first five
    // lines.
    std::unique_ptr<TutorialWidget> panel = Open(WriteText("wide.tut", before + wide + " " + after));
    ASSERT_TRUE(panel);
    std::string words;
    for (int i = 0; i < panel->GetPageCount(); ++i)
    {
        EXPECT_LE(LineCount(panel->GetPage(i)), TutorialPages::LINES_PER_PAGE) << i;
        words += panel->GetPage(i);
    }
    EXPECT_EQ(before + wide + " " + after, words);
    ASSERT_EQ(3, panel->GetPageCount());
    EXPECT_EQ(before, panel->GetPage(0));
    EXPECT_EQ(0u, panel->GetPage(1).find(wide + " "));
    EXPECT_EQ(5, LineCount(panel->GetPage(1)));
    EXPECT_EQ(2, LineCount(panel->GetPage(2)));
    panel->ButtonWidget_Activated(panel->GetNextPageButton());
    // Page 1 is shown at five font heights, the line count its page was cut to.
    EXPECT_EQ(5 * PageFont()->GetHeight(), panel->GetPageText()->GetSizeY());
}

TEST_F(TutorialTest, TheFilesOwnWordsMakeThePagesAndNothingElse)
{
    // Checked-in files, each with the exact pages it must give. The pages show that tabs and line
    // breaks turn into single spaces, that the last word still gets a trailing space, and that two
    // marks in a row give no empty page.
    const struct
    {
        const char* fixture;
        std::vector<std::string> pages;
    } CASES[] = {
        {"tutorial/last_word.tut",
         {"Welcome to the lesson. Tabs and line breaks only separate words, and the very last word stands "
          "alone: finale "}},
        {"tutorial/marks.tut", {"First section. ", "Second section, after two marks in a row. "}},
        {"tutorial/one_page.tut", {"One short page. "}},
    };
    for (const auto& testCase : CASES)
    {
        SCOPED_TRACE(testCase.fixture);
        std::unique_ptr<TutorialWidget> panel = Open(TestPaths::Fixture(testCase.fixture));
        ASSERT_TRUE(panel);
        std::string all;
        for (int i = 0; i < panel->GetPageCount(); ++i)
        {
            // No page may be empty, whatever marks or blank runs the file holds.
            EXPECT_FALSE(panel->GetPage(i).empty());
            all += panel->GetPage(i);
        }
        std::string expected;
        for (const std::string& page : testCase.pages)
            expected += page;
        EXPECT_EQ(expected, all);
        EXPECT_EQ(testCase.pages.size(), static_cast<size_t>(panel->GetPageCount()));
    }

    // One page: neither button may be pressed.
    std::unique_ptr<TutorialWidget> single = Open(TestPaths::Fixture("tutorial/one_page.tut"));
    ASSERT_TRUE(single);
    EXPECT_TRUE(single->GetPrevPageButton()->IsDisabled());
    EXPECT_TRUE(single->GetNextPageButton()->IsDisabled());
}

TEST_F(TutorialTest, AFileWithoutPagesGivesNoPanel)
{
    // A missing file, an empty one and one with no words all give null rather than a panel with no
    // pages.
    EXPECT_FALSE(Open("data/missions/missing.tut"));
    EXPECT_FALSE(Open(WriteText("empty.tut", "")));
    EXPECT_FALSE(Open(TestPaths::Fixture("tutorial/no_words.tut")));
    // Past 64 KiB a file is no tutorial text; at it, one.
    const std::string line = "Words to read on a page. ";
    std::string huge;
    // Adds whole copies of the line while they still fit, then pads with spaces to exactly
    // MAX_FILE_SIZE bytes; one byte more must be refused.
    while (huge.size() + line.size() <= TutorialPages::MAX_FILE_SIZE)
        huge += line;
    huge.resize(TutorialPages::MAX_FILE_SIZE, ' ');
    EXPECT_TRUE(Open(WriteText("largest.tut", huge)));
    EXPECT_FALSE(Open(WriteText("too_large.tut", huge + "x")));
}

TEST_F(TutorialTest, DraggingKeepsThePanelOnTheScreenAndMinimisingKeepsPageAndPlace)
{
    std::unique_ptr<TutorialWidget> panel = Open(WriteText("drag.tut", Paragraph(7, "gamma")));
    ASSERT_TRUE(panel);
    // The panel is placed at (12, 12), so the drag arithmetic below starts from there.
    panel->SetX(12);
    panel->SetY(12);
    const int width = panel->GetSizeX();
    const int height = panel->GetSizeY();

    // Grabbed in its text, away from the buttons.
    const int grabX = panel->GetPageText()->GetX() + 100;
    const int grabY = panel->GetPageText()->GetY() + 10;
    // A left press inside the page text starts the drag and is taken by the panel.
    ASSERT_TRUE(panel->OnMouseButtonDown(MOUSE_BUTTON_LEFT, grabX, grabY));
    // The panel moves by the pointer's offset: 12 + 30 = 42 and 12 + 40 = 52.
    panel->OnMouseMove(grabX + 30, grabY + 40);
    EXPECT_EQ(42, panel->GetX());
    EXPECT_EQ(52, panel->GetY());
    // Against the right and bottom edges it stops ...
    panel->OnMouseMove(grabX + 2000, grabY + 2000);
    // Clamped so that the right and bottom edges sit on the screen edge.
    EXPECT_EQ(SCREEN_WIDTH - width, panel->GetX());
    EXPECT_EQ(SCREEN_HEIGHT - height, panel->GetY());
    // ... and follows at once when the pointer turns back.
    panel->OnMouseMove(grabX + 1990, grabY + 1995);
    // Pulling back 10 and 5 pixels moves the panel 10 and 5 in from the clamp at once. The drag
    // therefore works from the clamped place, not from where the pointer overshot.
    EXPECT_EQ(SCREEN_WIDTH - width - 10, panel->GetX());
    EXPECT_EQ(SCREEN_HEIGHT - height - 5, panel->GetY());
    // Clamped at 0 on the left and top.
    panel->OnMouseMove(-5000, -5000);
    EXPECT_EQ(0, panel->GetX());
    EXPECT_EQ(0, panel->GetY());
    // Releasing the button ends the drag, so the later move leaves the panel at 0.
    panel->OnMouseButtonUp(MOUSE_BUTTON_LEFT, -5000, -5000);
    panel->OnMouseMove(300, 300);
    EXPECT_EQ(0, panel->GetX());

    // Minimised on page 1: only the tab takes clicks.
    panel->SetX(100);
    panel->SetY(50);
    // Moves to page 1 before minimising, so the test can see the page survive a restore.
    panel->ButtonWidget_Activated(panel->GetNextPageButton());
    panel->ButtonWidget_Activated(panel->GetMinimizeButton());
    EXPECT_TRUE(panel->IsMinimized());
    EXPECT_EQ(100, panel->GetX());
    EXPECT_EQ(50, panel->GetY());
    // Minimised, the panel keeps its top-left corner, becomes narrower than a third of its width
    // and 50 pixels tall.
    EXPECT_LT(panel->GetSizeX(), width / 3);
    EXPECT_EQ(50, panel->GetSizeY());
    // A point inside the old full-size area but outside the tab is not taken, and neither is a
    // right press on the tab.
    EXPECT_FALSE(panel->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 100 + width - 20, 50 + height - 20));
    EXPECT_FALSE(panel->OnMouseButtonDown(MOUSE_BUTTON_RIGHT, 102, 52));
    const ImageButtonWidget* restore = panel->GetRestoreButton();
    // A left press on the restore button brings back the full width with the same page and place.
    ASSERT_TRUE(panel->OnMouseButtonDown(MOUSE_BUTTON_LEFT, restore->GetX() + 2, restore->GetY() + 2));
    EXPECT_FALSE(panel->IsMinimized());
    EXPECT_EQ(1, panel->GetCurrentPage());
    EXPECT_EQ(100, panel->GetX());
    EXPECT_EQ(50, panel->GetY());
    EXPECT_EQ(width, panel->GetSizeX());
}

TEST_F(TutorialTest, TheBattleScreenBuildsThePanelOnlyForItsOwnTutorialMissions)
{
    // One ">" mark, so the lesson gives the two pages checked below.
    WriteText("lesson.tut", "Select a unit. > Move it.");
    const struct
    {
        const char* lines;
        bool panel;
    } CASES[] = {{"type=tutorial\ntutorial=data/missions/lesson.tut\n", true},
                 {"type=versus\ntutorial=data/missions/lesson.tut\n", false},
                 {"type=tutorial\ntutorial=data/missions/missing.tut\n", false},
                 {"type=tutorial\n", false}};
    for (const auto& testCase : CASES)
    {
        SCOPED_TRACE(testCase.lines);
        MatchBuilder match(12, 8);
        match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1);
        match.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 8, 1);
        Game* game = LoadMatch(match, testCase.lines);
        ASSERT_TRUE(game);
        GameView* view = ShowBattle(game);
        EXPECT_EQ(testCase.panel, view->GetTutorialWidget() != nullptr);
        if (view->GetTutorialWidget())
        {
            // The battle screen places the panel at (12, 12).
            EXPECT_EQ(12, view->GetTutorialWidget()->GetX());
            EXPECT_EQ(12, view->GetTutorialWidget()->GetY());
            EXPECT_EQ(2, view->GetTutorialWidget()->GetPageCount());

            // Over a state switched in later: the panel gets the click first.
            ASSERT_TRUE(SettleInTurn(view));
            // The state is switched in after the panel was built; the two presses check the order
            // in which the view offers clicks.
            TutorialClickState* state = new TutorialClickState(view);
            view->SetState(state);
            RunFrame();
            Shoot("tutorial-over-state");
            TutorialWidget* panel = view->GetTutorialWidget();
            const int x = panel->GetPageText()->GetX() + 50;
            const int y = panel->GetPageText()->GetY() + 5;
            // A press on the panel text is handled while the state's count stays at 0. A press at
            // (700, 300), away from the panel, reaches the state.
            EXPECT_TRUE(view->OnMouseButtonDown(MOUSE_BUTTON_LEFT, x, y));
            EXPECT_EQ(0, state->mClicks);
            EXPECT_TRUE(view->OnMouseButtonDown(MOUSE_BUTTON_LEFT, 700, 300));
            EXPECT_EQ(1, state->mClicks);
        }
        // Takes the battle screen off the top-level group and runs a frame, so the next case
        // starts without it.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(view);
        RunFrame();
    }
}
