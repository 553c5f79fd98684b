/*
 * Checks how ConfigFile reads name=value lines from a file in a scratch folder. The cases cover
 * where a line is split, which escapes and line endings are honoured, how numbers parse, and what
 * missing names or a missing file give. Each test writes its file through WriteConfig and reads it
 * back through one ConfigFile, whose constructor reports success through its bool argument.
 */
#include "utils/config_file.h"

#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <type_traits>

namespace
{
    // Writes the content to config.txt inside a scratch folder named by the caller and returns
    // that file's path.
    std::string WriteConfig(const std::string& folderName, const std::string& content)
    {
        const std::string path = TestPaths::MakeScratchFolder(folderName) + "/config.txt";
        TestPaths::WriteWholeFile(path, content);
        return path;
    }
}

TEST(ConfigFileTest, LineRules)
{
    struct Case
    {
        const char* content;
        const char* name;
        bool present;
        const char* value;
    };
    // Each row gives file content, a name to look up, whether it must exist, and its string. A
    // line is split at its first '=' and spaces on both sides are kept. A later line replaces an
    // earlier one, names are case sensitive, and a line without '=' defines nothing. Only
    // backslash-n is an escape: in backslash, backslash, n, the first backslash stays and the pair
    // after it becomes a line break. A carriage return is dropped wherever it stands.
    const Case cases[] = {
        {"title=Hello\\nWorld\n", "title", true, "Hello\nWorld"},
        {" name = value \n", " name ", true, " value "},
        {"a=1\na=2\n", "a", true, "2"},
        {"a\n", "a", false, ""},
        {"a=b=c\n", "a", true, "b=c"},
        {"=empty name\n", "", true, "empty name"},
        {"last=no line break", "last", true, "no line break"},
        {"a=\n", "a", true, ""},
        {"k=one\\n\\ntwo\\\\n\n", "k", true, "one\n\ntwo\\\n"},
        {"Key=upper\n", "key", false, ""},
        {"mixed=x\r\ny=1", "mixed", true, "x"},
        {"cr in=the\rmiddle\n", "cr in", true, "themiddle"},
        {"", "a", false, ""},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        ConfigFile config(WriteConfig("config-rules", c.content), ok);
        ASSERT_TRUE(ok) << c.content;
        EXPECT_EQ(config.HasVariable(c.name), c.present) << c.content;
        EXPECT_EQ(config.GetString(c.name), c.value) << c.content;
    }
}

TEST(ConfigFileTest, CrLfReadsLikeLf)
{
    bool okLf = false;
    bool okCrLf = false;
    // The same lines with LF and with CR LF endings, including a blank line and a last line
    // without a break, must give equal values.
    ConfigFile lf(WriteConfig("config-lf", "a=1\nb=two words\n\nc=3"), okLf);
    ConfigFile crlf(WriteConfig("config-crlf", "a=1\r\nb=two words\r\n\r\nc=3\r\n"), okCrLf);
    ASSERT_TRUE(okLf);
    ASSERT_TRUE(okCrLf);
    for (const char* name : {"a", "b", "c"})
        EXPECT_EQ(lf.GetString(name), crlf.GetString(name)) << name;
    EXPECT_EQ(crlf.GetString("b"), "two words");
}

TEST(ConfigFileTest, MissingFile)
{
    // ok starts true to show that the constructor sets it to false for a file that does not exist.
    // The object still answers lookups as if the file were empty.
    bool ok = true;
    ConfigFile config(TestPaths::MakeScratchFolder("config-missing") + "/none.txt", ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(config.HasVariable("a"));
    EXPECT_EQ(config.GetString("a"), "");
}

TEST(ConfigFileTest, Numbers)
{
    struct Case
    {
        const char* value;
        int asInt;
        float asFloat;
    };
    // Integers come from the leading digits after optional spaces and a sign, and stop at the
    // first other character, so 2.75 gives 2 and 1e300 gives 1. Values beyond int clamp to INT_MAX
    // or INT_MIN, and floats beyond range clamp to plus or minus FLT_MAX. Text with no digits
    // gives 0.
    const Case cases[] = {
        {"42", 42, 42.0f},
        {"  -17", -17, -17.0f},
        {"+8", 8, 8.0f},
        {"12abc", 12, 12.0f},
        {"abc", 0, 0.0f},
        {"", 0, 0.0f},
        {"2.75", 2, 2.75f},
        {"99999999999", INT_MAX, 99999999999.0f},
        {"-99999999999", INT_MIN, -99999999999.0f},
        {"1e300", 1, FLT_MAX},
        {"-1e300", -1, -FLT_MAX},
    };
    for (const Case& c : cases)
    {
        bool ok = false;
        ConfigFile config(WriteConfig("config-numbers", std::string("n=") + c.value + "\n"), ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(config.GetInt("n"), c.asInt) << c.value;
        EXPECT_FLOAT_EQ(config.GetFloat("n"), c.asFloat) << c.value;
    }
}

TEST(ConfigFileTest, MissingNameGivesZeroOrLeavesTheDefault)
{
    bool ok = false;
    ConfigFile config(WriteConfig("config-defaults", "present=7\ntext=hi\nratio=0.5\n"), ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(config.GetInt("absent"), 0);
    EXPECT_EQ(config.GetFloat("absent"), 0.0f);

    int number = 33;
    float ratio = 1.5f;
    std::string text = "default";
    // The two-argument getters write only when the name exists, so a caller can preload a default.
    config.GetInt("absent", number);
    config.GetFloat("absent", ratio);
    config.GetString("absent", text);
    EXPECT_EQ(number, 33);
    EXPECT_EQ(ratio, 1.5f);
    EXPECT_EQ(text, "default");

    config.GetInt("present", number);
    config.GetFloat("ratio", ratio);
    config.GetString("text", text);
    EXPECT_EQ(number, 7);
    EXPECT_EQ(ratio, 0.5f);
    EXPECT_EQ(text, "hi");
}

TEST(ConfigFileTest, MissingNamesShareOneUnchangeableEmptyString)
{
    bool ok = false;
    ConfigFile config(WriteConfig("config-empty", "a=1\n"), ok);
    ASSERT_TRUE(ok);
    static_assert(std::is_same<decltype(config.GetString("x")), const std::string&>::value,
                  "callers must not be able to change the shared empty string");
    // Two different missing names return the same object, and the const reference type keeps
    // callers from changing it.
    EXPECT_EQ(&config.GetString("x"), &config.GetString("y"));
    EXPECT_TRUE(config.GetString("x").empty());
}
