#pragma once

#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <string>

// The display open for a test (shared with the other tests: pictures are
// cached under paths unique to the test), with a working folder of the
// test's own, where content is read by "data/..." names; the folder gets a
// link to the shipped font.
class DisplayTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // An absolute path in the test's folder; its folders are made.
    std::string PathOf(const std::string& relative) const;
    // Writes a picture as PNG at the relative path and returns the absolute.
    std::string SavePicture(const std::string& relative, const Picture& picture) const;
    // Clears, runs draw, shows the frame and returns it (top row first),
    // saved as screenshots/<name>.png to look at.
    Picture DrawFrame(const std::string& name, const std::function<void()>& draw) const;

    std::string mFolder;

private:
    std::string mPreviousFolder;
};

// A picture filled with one colour.
Picture Filled(int width, int height, int r, int g, int b, int a = 255);
