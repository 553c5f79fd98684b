/*
 * Checks how Script::Load turns a text file into per-trigger command lists: the keywords and
 * argument forms it accepts, how trigger blocks are grouped, the numeric ranges, and the file
 * names it may open. Each test writes its text to data/scripts/test.txt under a scratch folder
 * named after the test, and loads it by that relative content name. A null Script means the file
 * was refused. KindsOf reduces a trigger's commands to their dynamic types for comparison, and the
 * extra END_DIALOG at the end of every expected list shows that the loader appends one to each
 * trigger itself.
 */
#include "script/script.h"
#include "script/script_commands.h"
#include "support/scoped_working_folder.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
    // One value per command class the tests tell apart; the values are only compared, so their
    // order has no meaning.
    enum Kind
    {
        SAY,
        END_DIALOG,
        SET_USER_WINS,
        SET_USER_LOSES,
        GIVE_CARD,
        SET_TURN_LIMIT,
        SCROLL_TO
    };

    // Compares exact dynamic types, so a subclass of a listed class does not match it. Anything
    // not listed falls through to SCROLL_TO, because ScriptCommandScrollTo is never compared, and
    // a new command class must be added here to be told apart from it.
    Kind KindOf(const ScriptCommand* command)
    {
        const std::type_info& type = typeid(*command);
        if (type == typeid(ScriptCommandSay))
            return SAY;
        if (type == typeid(ScriptCommandEndDialog))
            return END_DIALOG;
        if (type == typeid(ScriptCommandSetUserWins))
            return SET_USER_WINS;
        if (type == typeid(ScriptCommandSetUserLoses))
            return SET_USER_LOSES;
        if (type == typeid(ScriptCommandGiveCard))
            return GIVE_CARD;
        if (type == typeid(ScriptCommandSetTurnLimit))
            return SET_TURN_LIMIT;
        return SCROLL_TO;
    }

    // Scripts are opened by their content name, so each test gets a folder
    // of its own with a data/ folder in it and works from there.
    class ScriptReadingTest : public testing::Test
    {
    protected:
        void SetUp() override
        {
            // The running test's name makes the scratch folder differ for every test.
            const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
            mFolder = TestPaths::MakeScratchFolder(std::string("script-") + test->name());
            std::filesystem::create_directories(mFolder + "/data/scripts");
            mWorkingFolder.reset(new ScopedWorkingFolder(mFolder));
        }

        void TearDown() override { mWorkingFolder.reset(); }

        // Each call overwrites the same file, so tests that loop over cases load them one at a
        // time.
        std::unique_ptr<Script> LoadText(const std::string& bytes)
        {
            TestPaths::WriteWholeFile(mFolder + "/data/scripts/test.txt", bytes);
            return std::unique_ptr<Script>(Script::Load("data/scripts/test.txt", nullptr));
        }

        static std::vector<Kind> KindsOf(const Script& script, const std::string& trigger)
        {
            std::vector<Kind> kinds;
            // Null for a trigger the file never names gives an empty vector here. Tests tell that
            // apart from {END_DIALOG}, which is what a named but empty trigger gives.
            const std::vector<ScriptCommand*>* commands = script.GetCommands(trigger);
            if (commands)
            {
                for (const ScriptCommand* command : *commands)
                    kinds.push_back(KindOf(command));
            }
            return kinds;
        }

        std::string mFolder;
        std::unique_ptr<ScopedWorkingFolder> mWorkingFolder;
    };
}

TEST_F(ScriptReadingTest, EveryTriggerEndsWithAnEndDialog)
{
    std::unique_ptr<Script> script = LoadText("trigger turn-1\nsay general \"Forward!\"\nend-dialog\n");
    ASSERT_NE(script, nullptr);
    // Both the file's own end-dialog and the appended one appear. The empty name exists even
    // though nothing stands before the first trigger.
    EXPECT_EQ(KindsOf(*script, "turn-1"), (std::vector<Kind>{SAY, END_DIALOG, END_DIALOG}));
    EXPECT_EQ(KindsOf(*script, ""), (std::vector<Kind>{END_DIALOG}));
}

TEST_F(ScriptReadingTest, EmptyFileHoldsOnlyTheEmptyName)
{
    std::unique_ptr<Script> script = LoadText("");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(KindsOf(*script, ""), (std::vector<Kind>{END_DIALOG}));
    // An empty file still holds the empty name, but a trigger it never names gives null rather
    // than an empty list.
    EXPECT_EQ(script->GetCommands("turn-1"), nullptr);
}

TEST_F(ScriptReadingTest, EveryKeywordIsRead)
{
    // Extra spaces and indentation around keywords are accepted, and a quoted text may span a line
    // break.
    std::unique_ptr<Script> script = LoadText(
        "trigger user-wins-first-time\n"
        "  say   colonel \"Well done,\ncommander.\"\n"
        "  give-card \"Mud\"\n"
        "  set-turn-limit 12\n"
        "  scroll-to 3 4\n"
        "  set-user-wins\n"
        "  set-user-loses\n"
        "  end-dialog\n");
    ASSERT_NE(script, nullptr);
    EXPECT_EQ(KindsOf(*script, "user-wins-first-time"),
              (std::vector<Kind>{SAY, GIVE_CARD, SET_TURN_LIMIT, SCROLL_TO, SET_USER_WINS, SET_USER_LOSES,
                                 END_DIALOG, END_DIALOG}));
}

TEST_F(ScriptReadingTest, TriggerWrittenTwiceCollectsBothBlocks)
{
    std::unique_ptr<Script> script =
        LoadText("trigger turn-2\nsay a \"1\"\ntrigger turn-3\nset-user-wins\ntrigger turn-2\nscroll-to 1 1\n");
    ASSERT_NE(script, nullptr);
    // Blocks of the same name are appended in file order, each ending with its own END_DIALOG,
    // instead of the second block replacing the first.
    EXPECT_EQ(KindsOf(*script, "turn-2"), (std::vector<Kind>{SAY, END_DIALOG, SCROLL_TO, END_DIALOG}));
    EXPECT_EQ(KindsOf(*script, "turn-3"), (std::vector<Kind>{SET_USER_WINS, END_DIALOG}));
}

TEST_F(ScriptReadingTest, CommandsBeforeTheFirstTriggerBelongToTheEmptyName)
{
    std::unique_ptr<Script> script = LoadText("set-user-wins\ntrigger turn-1\n");
    ASSERT_NE(script, nullptr);
    // After the first trigger line, commands no longer go to the empty name; turn-1 here holds
    // only its appended END_DIALOG.
    EXPECT_EQ(KindsOf(*script, ""), (std::vector<Kind>{SET_USER_WINS, END_DIALOG}));
    EXPECT_EQ(KindsOf(*script, "turn-1"), (std::vector<Kind>{END_DIALOG}));
}

// The last command counts even when no line break follows it.
TEST_F(ScriptReadingTest, LastCommandWithoutLineBreakIsRead)
{
    struct Case
    {
        const char* bytes;
        std::vector<Kind> kinds;
    };
    // The last case is only a trigger line with no break after it, which still creates the
    // trigger.
    const Case cases[] = {
        {"trigger time-up\nset-user-loses", {SET_USER_LOSES, END_DIALOG}},
        {"trigger time-up\nend-dialog", {END_DIALOG, END_DIALOG}},
        {"trigger time-up\nset-turn-limit 7", {SET_TURN_LIMIT, END_DIALOG}},
        {"trigger time-up\nsay a \"b\"", {SAY, END_DIALOG}},
        {"trigger time-up", {END_DIALOG}},
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Script> script = LoadText(c.bytes);
        ASSERT_NE(script, nullptr) << c.bytes;
        EXPECT_EQ(KindsOf(*script, "time-up"), c.kinds) << c.bytes;
    }
}

TEST_F(ScriptReadingTest, MalformedFilesFail)
{
    // Keywords are case-sensitive and must match whole. scroll-to needs two numbers on its line,
    // and the next line's keyword is not taken as the second. set-turn-limit needs digits. A say
    // text must open on the keyword's line and close again, and give-card needs quotes. A # line
    // is not a comment.
    const char* const cases[] = {
        "trigger turn-1\nSay a \"b\"\n",
        "trigger turn-1\nsays a \"b\"\n",
        "trigger turn-1\nEND-DIALOG\n",
        "trigger turn-1\nset-user-win\n",
        "Trigger turn-1\n",
        "trigger turn-1\nscroll-to 5\nset-user-wins\n",
        "trigger turn-1\nset-turn-limit many\n",
        "trigger turn-1\nsay a\n\"on the next line\"\n",
        "trigger turn-1\nsay a \"never closed\n",
        "trigger turn-1\nsay a",
        "trigger turn-1\ngive-card Mud\n",
        "trigger turn-1\ngive-card",
        "# a comment\n",
    };
    for (const char* bytes : cases)
        EXPECT_EQ(LoadText(bytes), nullptr) << bytes;
}

// A scroll target lies on a board (at most 128 tiles a side, counted from
// 0), and a turn limit within the turns a match counts: a hand-edited script
// with numbers at the ends of int made the battle screen overflow.
TEST_F(ScriptReadingTest, NumbersBeyondTheirRangeFail)
{
    // Coordinates must lie from 0 to 127, and turn limits strictly between -1000000 and 1000000.
    // So the int extremes, -1 and 128 as coordinates, and ±1000000 itself are all refused.
    const char* const refused[] = {
        "scroll-to 2147483647 2147483647\n", "scroll-to -2147483648 0\n", "scroll-to 0 -1\n",
        "scroll-to -1 0\n",                  "scroll-to 128 0\n",         "scroll-to 0 128\n",
        "set-turn-limit 2147483647\n",       "set-turn-limit -2147483648\n",
        "set-turn-limit 1000001\n",          "set-turn-limit -1000001\n",
        "set-turn-limit 1000000\n",          "set-turn-limit -1000000\n",
    };
    for (const char* command : refused)
        EXPECT_EQ(LoadText(std::string("trigger turn-1\n") + command), nullptr) << command;

    // The values just inside the ranges load, including negative limits down to -999999 and a
    // limit of 0.
    const char* const taken[] = {
        "scroll-to 0 0\n", "scroll-to 127 127\n", "set-turn-limit 999999\n", "set-turn-limit -999999\n",
        "set-turn-limit 0\n",
    };
    for (const char* command : taken)
        EXPECT_NE(LoadText(std::string("trigger turn-1\n") + command), nullptr) << command;
}

// A file cut short in its last command lacks a number or a text the command
// needs: it fails like any other malformed line, rather than taking a
// missing number for 0.
TEST_F(ScriptReadingTest, ACommandCutShortAtTheEndFails)
{
    // Whitespace, tabs and blank lines after a keyword do not stand in for its argument, and a
    // trigger line needs a name.
    const char* const cutShort[] = {
        "set-turn-limit",
        "set-turn-limit\n",
        "set-turn-limit  \n\n",
        "scroll-to",
        "scroll-to 5",
        "scroll-to 5\n",
        "scroll-to 5 \t\n",
        "give-card",
        "give-card \n",
        "say",
        "say colonel",
        "say colonel\n",
        "set-user-wins\ntrigger",
        "set-user-wins\ntrigger\n",
    };
    for (const char* command : cutShort)
        EXPECT_FALSE(LoadText(std::string("trigger turn-1\n") + command)) << command;

    // The same commands whole, at the very end of the file.
    const char* const whole[] = {
        "set-turn-limit 5", "scroll-to 5 6", "give-card \"Mud\"", "say colonel \"Forward!\"",
        "set-user-wins\ntrigger turn-2",
    };
    // Whole commands load even with no final line break, so the refusals above come from the
    // missing argument and not from the missing newline.
    for (const char* command : whole)
        EXPECT_TRUE(LoadText(std::string("trigger turn-1\n") + command)) << command;
}

TEST_F(ScriptReadingTest, MissingFileFails)
{
    // A file that does not exist gives null, the same result as a malformed one.
    EXPECT_EQ(std::unique_ptr<Script>(Script::Load("data/scripts/none.txt", nullptr)), nullptr);
}

// A mission record may come from a save file or from the other computer; its
// script name must not open anything outside the content folder.
TEST_F(ScriptReadingTest, OnlyContentFileNamesAreOpened)
{
    const std::string script = "trigger turn-1\nset-user-wins\n";
    TestPaths::WriteWholeFile(mFolder + "/outside.txt", script);
    TestPaths::WriteWholeFile(mFolder + "/data/scripts/inside.txt", script);
    // The same text under the accepted name loads, so each refusal below comes from the name
    // alone.
    ASSERT_NE(std::unique_ptr<Script>(Script::Load("data/scripts/inside.txt", nullptr)), nullptr);

    // The refused names include ones outside data/, a leading ./, .. components that climb out,
    // absolute paths even to the inside file, backslash separators, the bare data/ folder and the
    // empty name.
    const std::string refused[] = {
        "outside.txt",
        "./data/scripts/inside.txt",
        "data/../outside.txt",
        "data/scripts/../../outside.txt",
        mFolder + "/outside.txt",
        mFolder + "/data/scripts/inside.txt",
        "data\\scripts\\inside.txt",
        "data/",
        "",
    };
    for (const std::string& fileName : refused)
        EXPECT_EQ(std::unique_ptr<Script>(Script::Load(fileName, nullptr)), nullptr) << fileName;
}
