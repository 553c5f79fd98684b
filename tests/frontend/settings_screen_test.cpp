/*
 * Tests the settings screen in-process against the GameSettings singleton. The screen is opened
 * fresh on each test's GUI. Its sliders and difficulty buttons mirror the stored values, and every
 * change is written to the settings as it happens. Closing by Escape or the close button writes
 * the 16-byte settings file and brings the main menu back. A listener takes over closing, and a
 * failed write shows a popup before the menu returns.
 */
#include "frontend_fixture.h"

#include "audio/audio_sys.h"
#include "frontend/main_menu_screen.h"
#include "frontend/settings_screen.h"
#include "frontend/settings_screen_listener.h"
#include "game/game_settings.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "support/test_paths.h"

#include <SDL.h>

#include <filesystem>
#include <functional>

namespace
{
    // The path is relative to the test's game folder and resolved through PathOf.
    const char* const SETTINGS_FILE = "data/savegames/game_settings.dat";

    class CountingListener : public SettingsScreenListener
    {
    public:
        // Counts each time the screen reports it is done, so the test can check that both Escape
        // and the close button notify.
        void SettingsScreenListener_Done() override { ++mDone; }
        int mDone = 0;
    };

    class SettingsTest : public FrontendTest
    {
    protected:
        SettingsScreen* Open()
        {
            // Put adds the new screen to the GUI and returns it, so each call gives a fresh screen
            // reading the current settings.
            return Put(new SettingsScreen());
        }

        // Drags the slider's handle from its middle by dx pixels, checking
        // the values heard on the way.
        void Drag(const HorizontalSliderWidget* slider, int dx, const std::function<void(int)>& whileDragging)
        {
            const int y = slider->GetY();
            // Grabbing 4 pixels into the handle lands on it whatever its current value.
            const int x = slider->GetHandleXForValue(slider->GetValue()) + 4;
            MouseMove(x, y);
            MouseDown(x, y);
            for (int step = 1; step <= 4; ++step)
            {
                // There are four even steps, so a dx of 60 moves 15, 30, 45 and 60 pixels. Each
                // step is framed before the value is checked, so the callback sees each
                // intermediate value.
                MouseMove(x + dx * step / 4, y);
                Frame();
                whileDragging(slider->GetValue());
            }
            MouseUp(x + dx, y);
            Frame();
        }

        // The difficulty buttons stand in their values' order.
        Spot DifficultyButton(const SettingsScreen* screen, GameSettings::Difficulty difficulty)
        {
            // The child index equals the enum value, so EASY is child 0 and INSANE is child 3.
            return CentreOf(screen->GetDifficultyGroup()->GetChild(static_cast<unsigned>(difficulty)));
        }
    };
}

TEST_F(SettingsTest, ControlsShowTheCurrentValues)
{
    struct Case
    {
        int music;
        int sfx;
        int speed;
        GameSettings::Difficulty difficulty;
    };
    // The ends of every range, and the default.
    const Case cases[] = {{0, 0, 0, GameSettings::DIFFICULTY_EASY},
                          {128, 128, 100, GameSettings::DIFFICULTY_INSANE},
                          {25, 85, 50, GameSettings::DIFFICULTY_NORMAL},
                          {64, 1, 99, GameSettings::DIFFICULTY_HARD}};
    for (const Case& c : cases)
    {
        GameSettings* settings = GameSettings::GetSingleton();
        settings->SetMusicVolume(c.music);
        settings->SetSfxVolume(c.sfx);
        settings->SetGameSpeed(c.speed);
        settings->SetDifficulty(c.difficulty);
        SettingsScreen* screen = Open();
        EXPECT_EQ(c.music, screen->GetMusicSlider()->GetValue());
        EXPECT_EQ(128, screen->GetMusicSlider()->GetMaxValue());
        EXPECT_EQ(c.sfx, screen->GetSoundSlider()->GetValue());
        EXPECT_EQ(128, screen->GetSoundSlider()->GetMaxValue());
        EXPECT_EQ(c.speed, screen->GetSpeedSlider()->GetValue());
        EXPECT_EQ(100, screen->GetSpeedSlider()->GetMaxValue());
        EXPECT_EQ(c.difficulty, screen->GetDifficultyGroup()->GetValue());
        // The value shows as the slider's tooltip.
        EXPECT_EQ(std::to_string(c.music), screen->GetMusicSlider()->GetTooltip());
        // Only the stored difficulty's button is stuck down.
        const ButtonGroupWidget* group = screen->GetDifficultyGroup();
        ASSERT_EQ(4u, group->GetChildCount());
        for (unsigned i = 0; i < 4; ++i)
            EXPECT_EQ(static_cast<int>(i) == c.difficulty,
                      dynamic_cast<const ButtonWidget*>(group->GetChild(i))->IsStuckDown());
        // Opening changes nothing.
        EXPECT_EQ(c.music, settings->GetMusicVolume());
        EXPECT_EQ(c.difficulty, settings->GetDifficulty());
        if (c.difficulty == GameSettings::DIFFICULTY_INSANE)
            Show("settings-insane");
        // The screen is removed and framed before the next case, so the next Open builds a new
        // one.
        Screens()->RemoveChild(screen);
        Frame();
    }
}

TEST_F(SettingsTest, ChangesTakeEffectAtOnceAndClosingFromTheMenuSavesThem)
{
    GameSettings* settings = GameSettings::GetSingleton();
    SettingsScreen* screen = Open();
    const ImageButtonWidget* close = screen->GetCloseButton();
    // The close button sits in the frame's top-right corner.
    EXPECT_EQ("Close", close->GetTooltip());
    // The close button keeps a 16-pixel margin from the frame's right and top edges.
    EXPECT_EQ(screen->GetX() + screen->GetSizeX() - close->GetSizeX() - 16, close->GetX());
    EXPECT_EQ(screen->GetY() + 16, close->GetY());
    // Centred on the screen.
    EXPECT_EQ((1024 - screen->GetSizeX()) / 2, screen->GetX());
    EXPECT_EQ((768 - screen->GetSizeY()) / 2, screen->GetY());

    const Spot insane = DifficultyButton(screen, GameSettings::DIFFICULTY_INSANE);
    Click(insane.x, insane.y);
    Frame();
    EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, settings->GetDifficulty());
    // Again changes nothing.
    Click(insane.x, insane.y);
    Frame();
    EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, settings->GetDifficulty());
    EXPECT_EQ(GameSettings::DIFFICULTY_INSANE, screen->GetDifficultyGroup()->GetValue());

    // Every value of a drag reaches the settings, and the music volume the
    // mixer, while the handle moves.
    int heard = 0;
    Drag(screen->GetMusicSlider(), 60, [&](int value) {
        EXPECT_EQ(value, settings->GetMusicVolume());
        EXPECT_EQ(value, AudioSys::GetSingleton()->GetMusicVolume());
        ++heard;
    });
    // One value is heard for each of the four drag steps.
    EXPECT_EQ(4, heard);
    const int music = screen->GetMusicSlider()->GetValue();
    EXPECT_GT(music, GameSettings::DEFAULT_MUSIC_VOLUME);
    // A drag of -500 pixels overshoots the slider's start, so the value clamps to 0. Likewise 500
    // clamps speed to its maximum of 100.
    Drag(screen->GetSoundSlider(), -500, [&](int value) { EXPECT_EQ(value, settings->GetSfxVolume()); });
    EXPECT_EQ(0, settings->GetSfxVolume());
    Drag(screen->GetSpeedSlider(), 500, [&](int value) { EXPECT_EQ(value, settings->GetGameSpeed()); });
    EXPECT_EQ(100, settings->GetGameSpeed());
    Show("settings-changed");

    // Escape acts as the close button: saved, back to the main menu.
    ASSERT_FALSE(std::filesystem::exists(PathOf(SETTINGS_FILE)));
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(nullptr, Find<SettingsScreen>());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    // The bytes are music in the fourth byte, then sound 0, speed 100 and difficulty 3 ("Insane"),
    // each as a four-byte value.
    const std::string expected{0, 0, 0, static_cast<char>(music), 0, 0, 0, 0, 0, 0, 0, 100, 0, 0, 0, 3};
    EXPECT_EQ(expected, TestPaths::ReadWholeFile(PathOf(SETTINGS_FILE)));
    EXPECT_EQ(music, AudioSys::GetSingleton()->GetMusicVolume());
}

TEST_F(SettingsTest, TheCloseButtonClosesAsEscapeDoes)
{
    SettingsScreen* screen = Open();
    const Spot close = CentreOf(screen->GetCloseButton());
    Click(close.x, close.y);
    Frame();
    EXPECT_EQ(nullptr, Find<SettingsScreen>());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    // Only the length is checked: four four-byte values.
    EXPECT_EQ(16u, TestPaths::ReadWholeFile(PathOf(SETTINGS_FILE)).size());
}

TEST_F(SettingsTest, WithAListenerOnlyTheListenerIsTold)
{
    CountingListener listener;
    SettingsScreen* screen = Open();
    screen->SetListener(&listener);
    const Spot hard = DifficultyButton(screen, GameSettings::DIFFICULTY_HARD);
    // The click and Escape are both handled in the single Frame that follows.
    Click(hard.x, hard.y);
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_EQ(1, listener.mDone);
    const Spot close = CentreOf(screen->GetCloseButton());
    Click(close.x, close.y);
    Frame();
    // The close button also reports to the listener, and does not remove the screen itself.
    EXPECT_EQ(2, listener.mDone);
    // The screen stays for its host to remove; nothing is written.
    EXPECT_EQ(screen, Find<SettingsScreen>());
    EXPECT_EQ(nullptr, Find<MainMenuScreen>());
    EXPECT_FALSE(std::filesystem::exists(PathOf(SETTINGS_FILE)));
    EXPECT_EQ(GameSettings::DIFFICULTY_HARD, GameSettings::GetSingleton()->GetDifficulty());
}

TEST_F(SettingsTest, SettingsThatCannotBeSavedAreReportedAndKeptForThisRun)
{
    // No folder to write into (a missing folder, since the tests may run as
    // root, for whom no permission stops a write).
    std::filesystem::remove_all(PathOf("data/savegames"));
    SettingsScreen* screen = Open();
    const Spot easy = DifficultyButton(screen, GameSettings::DIFFICULTY_EASY);
    Click(easy.x, easy.y);
    Key(SDLK_ESCAPE, 27);
    Frame();

    EXPECT_EQ("The settings could not be saved.", PopupText());
    // The screen stays open but disabled under the popup until it is answered.
    EXPECT_TRUE(screen->IsDisabled());
    EXPECT_EQ(nullptr, Find<MainMenuScreen>());
    Show("settings-not-saved");
    // The screen takes no input meanwhile: Escape does not close it again.
    Key(SDLK_ESCAPE, 27);
    Frame();
    EXPECT_NE(nullptr, Find<PopupWidget>());

    // Answering "Ok" closes the popup and the screen together and returns to the main menu.
    ASSERT_TRUE(AnswerPopup("Ok"));
    Frame();
    EXPECT_EQ(nullptr, Find<PopupWidget>());
    EXPECT_EQ(nullptr, Find<SettingsScreen>());
    EXPECT_NE(nullptr, Find<MainMenuScreen>());
    EXPECT_EQ(GameSettings::DIFFICULTY_EASY, GameSettings::GetSingleton()->GetDifficulty());
    // The failed save must not create the folder again. The choice of "Easy" is kept only in
    // memory.
    EXPECT_FALSE(std::filesystem::exists(PathOf("data/savegames")));
}
