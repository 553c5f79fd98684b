#pragma once

#include "battle_content.h"
#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>

class Game;
class GameView;
class Image;
class Widget;

// The battle screen's services, opened for one test in the test's own
// process and folder: the display, sound (dummy driver), the GUI, keyboard
// and mouse, settings and the unit tables, over the stand-in content of
// BattleContent and the maps the build makes.
class BattleScreenTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // False for a test that starts the program's own services (the
    // application's start-up) instead of the fixture's.
    virtual bool StartsServices() const { return true; }

    // Pictures left out of the content, for tests of the skipping.
    virtual std::set<std::string> GetLeftOut() const { return std::set<std::string>(); }

    // A shipped versus mission as the versus screen starts it: allies here,
    // axis the computer unless given, fog as asked.
    Game* LoadMission(const std::string& name, bool fog, int axisType = 2);
    // An empty grass map of that size; allies here, axis the computer.
    Game* MakeEmptyMatch(int tileCountX, int tileCountY);

    // The "data/..." path of a picture the image cache holds, or "" for an
    // image of no file of the content.
    std::string NameOf(const Image* image) const;

    // Moves the real pointer and waits until the mouse state has it.
    void MovePointer(int x, int y);
    // A frame with only the GUI's pointer on black.
    Picture DrawPointer() const;

    // Runs the screen's frames until it rests in its turn state, every
    // event of the turn's start shown (a command flushed earlier would
    // deliver them all at once); false when it does not within 600 frames.
    static bool RunUntilTurnRests(const Game& game, GameView& view);

    // Draws a frame of one widget (the screen, a mini map) over a ground of
    // that grey, shows it, saves it to look at and returns it.
    Picture DrawFrame(const std::string& name, const Widget& widget, float grey = 0.0f) const;

    std::string mFolder;
    BattleContent mContent;

private:
    static void LinkWholeContent(const std::string& folder);

    std::string mPreviousFolder;
    mutable std::map<const Image*, std::string> mNames;
};
