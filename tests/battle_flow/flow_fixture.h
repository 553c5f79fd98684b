#pragma once

#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

class Game;
class GameView;
class GameViewState;

// The battle screen's states on small matches, in the test's own process
// and folder: the display, sound (dummy driver), the GUI, keyboard and
// mouse over the content the build makes. Frames have a fixed step and the
// input is real (xdotool on this process's X server), read by the GUI as
// the program reads it.
class BattleFlowTest : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Folders of the content left out, e.g. "repair".
    virtual std::set<std::string> GetLeftOut() const { return std::set<std::string>(); }

    // The battle screen over the match, added to the GUI as every battle
    // is; the log hears every game event after the screen.
    GameView* StartView(std::unique_ptr<Game> game);
    // The same, starting in the turn state of a match that stands in a
    // turn already (loaded in STATE_TURN_IN_PROGRESS).
    GameView* StartInTurn(std::unique_ptr<Game> game);
    // Takes the screen (and its match) off the GUI, as leaving a battle
    // does, so that a test may start another.
    void CloseView();

    // One frame as the program runs it, without the drawing, which only
    // Shot needs: the pending events, then the update half of the
    // program's own frame (Application::UpdateFrame).
    void Frame(float dt = FRAME);
    void Frames(int count, float dt = FRAME);
    // Frames until the condition holds; false after maxFrames.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600, float dt = FRAME);
    // Frames until the current state is of that class.
    template <typename S>
    S* RunUntilState(int maxFrames = 600)
    {
        S* state = nullptr;
        RunUntil([&] { return (state = CurrentState<S>()) != nullptr; }, maxFrames);
        return state;
    }
    template <typename S>
    S* CurrentState() const
    {
        return dynamic_cast<S*>(GetState());
    }
    GameViewState* GetState() const;

    // Real input. A tile is pointed at its centre on screen; the input is
    // read in the frames that follow.
    void PointAt(int tileX, int tileY);
    void PointAtScreen(int x, int y);
    void ClickTile(int tileX, int tileY, int button = 1);
    void ClickScreen(int x, int y, int button = 1);
    // A press held over a frame, so the keyboard snapshot sees it.
    void PressKey(const std::string& key);
    void HoldKey(const std::string& key);
    void ReleaseKey(const std::string& key);
    // The left button while the modifier is held (over two frames).
    void ClickTileWith(const std::string& modifier, int tileX, int tileY);

    // How many times the sound has started: what the match asked to be
    // heard, which the mixer may already have played out in real time.
    static int TimesStarted(const std::string& sound);
    // A channel playing the sound (-1 for none): only for a looped sound,
    // which plays until stopped, however long the frames take.
    static int PlayingChannel(const std::string& sound);

    // Draws the frame as the loop does, saves it to look at and returns it.
    Picture Shot(const std::string& name);

    // The indicator of every tile, one character each, for tables of marks:
    // '.' none, else the indicator's number in base 36.
    std::string Marks() const;
    int Mark(int tileX, int tileY) const;

    std::string mFolder;
    // Frames run since the start of the test.
    int mFrameCount = 0;
    Game* mGame = nullptr;
    GameView* mView = nullptr;
    std::unique_ptr<GameEventLog> mLog;

private:
    std::string mPreviousFolder;
};

// A board with both people at this computer (hotseat), in the allies' turn,
// money as given.
MatchBuilder MakeBoard(const std::vector<std::string>& rows);
// Ten by five tiles of grass; units need a tile of room from the edges.
MatchBuilder GrassBoard();
// Loads the board as a match standing in the allies' turn.
std::unique_ptr<Game> LoadInTurn(MatchBuilder& board, Player::Type alliesType = Player::TYPE_LOCAL_USER,
                                 Player::Type axisType = Player::TYPE_LOCAL_USER, Team team = TEAM_ALLIES);
