#pragma once

#include "game/player.h"
#include "support/screen/screen_test.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CampaignProgress;
class Game;
class GameView;
class KeyRecorder;
class MatchBuilder;
class MissionInfo;

// The battle screen's services opened in the test's own process, in a
// scratch folder of the test's own, over stand-in pictures of known sizes
// and colours (PanelPictures) and the shipped font and tables. Frames run
// with the time step the test gives, input comes from the real X server.
class PanelTest : public ::testing::Test
{
protected:
    static constexpr int SCREEN_WIDTH = 1024;
    static constexpr int SCREEN_HEIGHT = 768;
    // Sizes of the stand-in pictures.
    static constexpr int BACK_WIDTH = 1024;
    static constexpr int BACK_HEIGHT = 112;
    static constexpr int BUTTON_SIZE = 28;
    static constexpr int ICON_SIZE = 16;

    void SetUp() override;
    void TearDown() override;

    // A mission description in the scratch folder; extra lines are added to
    // a versus mission's ("type=tutorial" replaces the type).
    std::unique_ptr<MissionInfo> WriteMission(const std::string& extraLines = "");
    // The match laid out by the builder, as a save game holds it; in a
    // campaign when given one, which must outlive the match.
    Game* LoadMatch(const MatchBuilder& match, const std::string& missionLines = "",
                    CampaignProgress* campaign = nullptr);
    // The battle screen on the GUI, owning the match.
    GameView* ShowBattle(Game* game);
    // Frames until the screen rests in its turn state and takes input, as
    // a player finds it after the turn banner.
    bool SettleInTurn(const GameView* view);

    // One frame of the program's loop with the step dt: the pending input,
    // then the program's own frame (Application::RunFrame).
    void RunFrame(float dt = 1.0f / 60.0f);
    // Runs frames until the condition holds; false after the deadline,
    // which only ends a wait gone wrong.
    bool RunFramesUntil(const std::function<bool()>& condition, int timeoutMs = 60000);
    // A real key press (an X key name), run through frames until the GUI
    // has seen it.
    void PressKey(const std::string& key);
    // The same with a modifier held over frames before and during it.
    void PressKeyWith(const std::string& modifier, const std::string& key);
    void MovePointer(int x, int y);
    void ClickAt(int x, int y);

    // Draws a frame as the loop does, without an update, saves it to look
    // at and returns it.
    Picture Shoot(const std::string& name);

    std::string mFolder;
    KeyRecorder* mKeys = nullptr;

private:
    void WritePictures() const;
    std::string mPreviousFolder;
};

// The colour of a stand-in picture, by its "data/..." path.
Rgb PanelPictureColour(const std::string& path);
