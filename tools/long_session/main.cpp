// A long session of the game in one process, under the sanitizers when
// built with them: the program's own start-up (the splash screen, the
// preload), its frames at a fixed step, real input on an X server of the
// session's own, and a plan of lessons, campaigns, versus matches, saves
// and loads drawn from a seeded generator (long_session.h). tools/
// long_session.sh builds it with the sanitizers and runs it.
//
//   long_session [--seconds N] [--seed N]
//
// It prints the seed (a run is replayed with the same seed, as far as the
// program's own timing lets it), a line for every step of note, and at the
// end what it played, every problem and its verdict, the last line of its
// output; --help lists the exit statuses (exit_status.h).
#include "battle_play.h"
#include "end_guard.h"
#include "exit_status.h"
#include "leak_check.h"
#include "long_session.h"
#include "menu_walks.h"
#include "play_driver.h"
#include "verdict.h"
#include "watchdog.h"

#include "application/application.h"
#include "frontend/splash_screen.h"
#include "game/game_settings.h"
#include "gui/gui.h"
#include "support/screen/game_folder.h"
#include "support/screen/in_process_display.h"
#include "support/test_paths.h"
#include "utils/math.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>

namespace
{
    std::string Usage()
    {
        return "usage: long_session [--seconds N] [--seed N]\nexit status:\n" + ExitStatus::UsageLines();
    }

    int UsageError(const std::string& what)
    {
        std::cerr << "long_session: " << what << "\n" << Usage();
        return ExitStatus::USAGE;
    }

    bool ReadNumber(const char* text, unsigned long& value)
    {
        char* end = nullptr;
        value = std::strtoul(text, &end, 10);
        return *text && *end == '\0';
    }

    // The whole session, from its X server to its verdict: its exit status.
    int PlaySession(unsigned long seconds, unsigned long seed)
    {
        std::printf("long session: seed %lu, %lu seconds\n", seed, seconds);
        std::fflush(stdout);

        // Frames take fixed steps, as in every test run.
        setenv("CORVELLAN_FIXED_STEP", "1", 1);
        InProcessDisplay display;
        display.SetUp();
        if (!InProcessDisplay::GetServer() || !InProcessDisplay::GetServer()->IsRunning())
        {
            std::printf("long session: Xvfb could not be started\n");
            return ExitStatus::NOT_STARTED;
        }

        // A game folder of the session's own, with empty save folders and the
        // fastest game speed.
        const std::string folder =
            MakeGameFolder("long-session-" + std::to_string(seed), TestPaths::Built("corvellan"));
        GameSettings settings;
        settings.SetGameSpeed(GameSettings::MAX_GAME_SPEED);
        if (!settings.Save(folder + "/data/savegames/game_settings.dat"))
            std::printf("long session: the settings could not be written\n");
        std::printf("long session: game folder %s\n", folder.c_str());

        std::string program = folder + "/corvellan";
        char* startArguments[] = {&program[0], nullptr};
        if (!Application::StartUp(1, startArguments, [] {
                Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new SplashScreen(nullptr),
                                                                        GroupWidget::ADD_AT_END);
            }))
        {
            Application::ShutDown();
            std::printf("long session: the program did not start\n");
            return ExitStatus::NOT_STARTED;
        }
        // The match's own draws follow the seed too.
        SeedRandom(static_cast<unsigned>(seed));
        Watchdog watchdog;
        watchdog.Start();

        PlayDriver driver(static_cast<unsigned>(seed), std::chrono::seconds(seconds),
                          "long-session-" + std::to_string(seed));
        MenuWalks menus(driver);
        BattlePlay battle(driver);
        LongSession(driver, menus, battle).Run();

        std::printf("long session: seed %lu played %ld s, %ld frames; what it played:\n", seed, driver.Elapsed(),
                    driver.GetFrameCount());
        driver.Counts().Print(std::cout);
        std::cout.flush();
        const int status = Application::ShutDown();
        display.TearDown();
        watchdog.Stop();
        if (status != 0)
        {
            std::printf("long session: the program's start-up failed in part (status %d)\n", status);
            return ExitStatus::NOT_STARTED;
        }
        const SessionRecord record{static_cast<long>(seconds), driver.GetProblems(), menus.LostItsWay(),
                                   LeakCheck::Run()};
        return Verdict(record, std::cout);
    }
}

int main(int argc, char** argv)
{
    unsigned long seconds = 3600;
    unsigned long seed = std::random_device()();
    for (int i = 1; i < argc; ++i)
    {
        const std::string option = argv[i];
        if ((option == "--seconds" || option == "--seed") && i + 1 < argc)
        {
            unsigned long value = 0;
            if (!ReadNumber(argv[++i], value))
                return UsageError("not a number: " + std::string(argv[i]));
            (option == "--seconds" ? seconds : seed) = value;
        }
        else if (option == "--help")
        {
            std::cout << Usage();
            return 0;
        }
        else
            return UsageError("unknown option: " + option);
    }
    // From here on every end of the session is one of its own, or named.
    EndGuard::Arm();
    const int status = PlaySession(seconds, seed & 0xffffffffUL);
    EndGuard::Disarm();
    return status;
}
