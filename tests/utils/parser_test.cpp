/*
 * Runs the Parser over small files written to a scratch folder and checks what each ReadString,
 * ReadInt and ReadQuotedString call returns, and whether Error and EndOfFile are set afterwards.
 * Each Case holds file content and an ordered list of Steps. The parameterized test replays the
 * Steps in order against one Parser, so each read starts where the previous one stopped. Separate
 * tests cover a missing file, an error that stays set, and a read loop that must end on a
 * malformed number.
 */
#include "utils/parser.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Says which Parser read a Step makes, and so which Step field holds the expected result.
    enum Read
    {
        WORD,
        NUMBER,
        QUOTED
    };

    struct Step
    {
        Read read;
        std::string text; // WORD and QUOTED
        int number;       // NUMBER
    };

    // The builders fill the field the read does not use with an empty string or zero.
    Step Word(const std::string& text) { return {WORD, text, 0}; }
    Step Number(int number) { return {NUMBER, "", number}; }
    Step Quoted(const std::string& text) { return {QUOTED, text, 0}; }

    // One parameter: the file's content, the reads to make in order, and the two flags expected
    // once all reads are done, not after each read.
    struct Case
    {
        const char* name;
        std::string content;
        std::vector<Step> steps;
        bool errorAfter;
        bool endOfFileAfter;
    };

    // gtest prints a parameter through this overload, so a failing case shows its name instead of
    // the raw bytes of the struct.
    void PrintTo(const Case& c, std::ostream* out)
    {
        *out << c.name;
    }

    // The cases also show what happens after a failure. In "word where a number should be",
    // ReadInt meets "abc" and returns 0 with the error set, and the next ReadString gives ""
    // instead of "abc". Quoted text is found only after spaces; a tab or a line break before the
    // quote, as in the last two cases, is an error.
    const Case CASES[] = {
        {"words split at any white space", "alpha  beta\n\tgamma\r\ndelta\n",
         {Word("alpha"), Word("beta"), Word("gamma"), Word("delta"), Word("")}, false, true},
        {"last word without a line break meets the end", "word", {Word("word")}, false, true},
        {"last word with a line break does not", "word\n", {Word("word")}, false, false},
        {"empty file", "", {Word("")}, false, true},
        {"numbers with signs", "12 -7 +3\n", {Number(12), Number(-7), Number(3)}, false, false},
        {"last number meets the end", "5", {Number(5)}, false, true},
        {"number missing in an empty file", "", {Number(0)}, true, true},
        {"number missing at the end of the file", "5", {Number(5), Number(0)}, true, true},
        {"number missing after the last line", "scroll-to 5\n\t \n",
         {Word("scroll-to"), Number(5), Number(0)}, true, true},
        {"number runs to the first other character", "12abc", {Number(12), Word("abc")}, false, true},
        {"word where a number should be", "abc def", {Number(0), Word(""), Number(0)}, true, false},
        {"lone sign is not a number", "- 5", {Number(0)}, true, false},
        {"number beyond int", "99999999999 next", {Number(0)}, true, false},
        {"quoted text after blanks", "  \"two words\" after",
         {Quoted("two words"), Word("after")}, false, true},
        {"quoted text spans lines", "say \"line one\nline two\" next",
         {Word("say"), Quoted("line one\nline two"), Word("next")}, false, true},
        {"empty quoted text", "\"\"", {Quoted("")}, false, false},
        {"quoted text right after a word", "name: \"Poison Gas\"",
         {Word("name:"), Quoted("Poison Gas")}, false, false},
        {"no opening quote", "x\"a\"", {Quoted("")}, true, false},
        {"no closing quote", "\"abc", {Quoted("abc")}, true, true},
        {"quoted text missing after blanks at the end", "   ", {Quoted("")}, true, true},
        {"quoted text missing at the end of the file", "give-card", {Word("give-card"), Quoted("")}, true, true},
        {"line break before the quote", "\n\"a\"", {Quoted("")}, true, false},
        {"tab before the quote", "\t\"a\"", {Quoted("")}, true, false},
    };

    class ParserTokenTest : public ::testing::TestWithParam<Case>
    {
    };
}

TEST_P(ParserTokenTest, ReadsTokens)
{
    const Case& c = GetParam();
    const std::string path = TestPaths::MakeScratchFolder("parser") + "/case.txt";
    TestPaths::WriteWholeFile(path, c.content);

    Parser parser(path);
    // The file must open without error before any step; even the empty file passes this check.
    ASSERT_FALSE(parser.Error());
    for (size_t i = 0; i < c.steps.size(); ++i)
    {
        const Step& step = c.steps[i];
        switch (step.read)
        {
        case WORD:
            EXPECT_EQ(parser.ReadString(), step.text) << "step " << i;
            break;
        case NUMBER:
            EXPECT_EQ(parser.ReadInt(), step.number) << "step " << i;
            break;
        case QUOTED:
            EXPECT_EQ(parser.ReadQuotedString(), step.text) << "step " << i;
            break;
        }
    }
    // The flags are checked only after the last step. With "word\n", reading the last word leaves
    // EndOfFile unset, because the line break still follows; with "word" the read runs into the
    // end and sets it.
    EXPECT_EQ(parser.Error(), c.errorAfter);
    EXPECT_EQ(parser.EndOfFile(), c.endOfFileAfter);
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_'. For example, "lone sign is not a number" becomes lone_sign_is_not_a_number. The
// unsigned char cast keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(TokenRules, ParserTokenTest, ::testing::ValuesIn(CASES),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST(ParserTest, MissingFileIsAnErrorAndReadsNothing)
{
    Parser parser(TestPaths::MakeScratchFolder("parser-missing") + "/no such file.txt");
    // A file that cannot be opened sets both flags at once, and each kind of read then gives an
    // empty string or zero.
    EXPECT_TRUE(parser.Error());
    EXPECT_TRUE(parser.EndOfFile());
    EXPECT_EQ(parser.ReadString(), "");
    EXPECT_EQ(parser.ReadInt(), 0);
    EXPECT_EQ(parser.ReadQuotedString(), "");
}

TEST(ParserTest, ErrorStaysSet)
{
    const std::string path = TestPaths::MakeScratchFolder("parser-sticky") + "/f.txt";
    TestPaths::WriteWholeFile(path, "x \"fine\" \"also fine\"");
    Parser parser(path);
    // The first read fails on the x before the quote; the later read still finds the error set,
    // even though properly quoted text follows in the file.
    EXPECT_EQ(parser.ReadQuotedString(), "");
    EXPECT_TRUE(parser.Error());
    parser.ReadQuotedString();
    EXPECT_TRUE(parser.Error());
}

TEST(ParserTest, LoopUntilEndOfFileEndsAfterABadNumber)
{
    // A reader that loops until the end of the file or an error must get
    // out of a file whose number is malformed, with the error reported.
    const std::string path = TestPaths::MakeScratchFolder("parser-loop") + "/f.txt";
    TestPaths::WriteWholeFile(path, "frame.png 6\nother.png six\nlast.png 4\n");
    Parser parser(path);
    int frames = 0;
    // Trace: frame.png then 6 makes frames 1; other.png then "six" sets the error with frames 2;
    // the loop condition then ends the loop before last.png is read.
    while (!parser.Error())
    {
        const std::string name = parser.ReadString();
        if (parser.EndOfFile())
            break;
        parser.ReadInt();
        ++frames;
        // Caps the loop, so a parser that stops advancing fails the test instead of hanging it.
        ASSERT_LT(frames, 10);
    }
    EXPECT_TRUE(parser.Error());
    EXPECT_EQ(frames, 2);
}
