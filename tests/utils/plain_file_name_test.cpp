#include "utils/content_file_name.h"

#include <gtest/gtest.h>

#include <string>

// A mission's music comes with its record from save games and the other
// computer, and is played from the music folder by its bare name.
TEST(PlainFileNameTest, OnlyNamesWithoutFolderOrClimbing)
{
    const struct
    {
        std::string name;
        bool ok;
    } cases[] = {
        {"british.mp3", true},
        {"marne.mp3", true},
        {"a", true},
        // The program's own fall-back: no music file at all.
        {"", true},
        {"..", false},
        {"../british.mp3", false},
        {"music..mp3", false},
        {"/etc/passwd", false},
        {"sub/british.mp3", false},
        {"..\\..\\british.mp3", false},
        {"C:british.mp3", false},
        {std::string("british.mp3\0/x", 14), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPlainFileName(c.name), c.ok) << testing::PrintToString(c.name);
}
