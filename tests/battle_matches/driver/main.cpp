// The match driver: the game's own start-up, frame loop and shutdown, with a
// match as its first screen and the test player between frames.
#include "match_scenario.h"
#include "match_start.h"
#include "scenarios.h"
#include "test_player.h"

#include "application/application.h"
#include "game/game.h"
#include "game_view/game_view.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc > 1 && IsScenarioMode(argv[1]))
        return RunScenario(argc, argv);
    MatchOptions options;
    std::unique_ptr<MatchScenario> scenario;
    if (options.Parse(argc, argv))
        scenario = MakeScenario(options.mode);
    if (!scenario)
    {
        std::fprintf(stderr, "usage: battle_match_driver MODE OUTPUT_FOLDER [PORT_FILE]\n");
        return 2;
    }
    // Only the program's own name: the start-up reads none of the driver's
    // arguments. The match comes after the start-up, which loads the tables
    // that a match is built on.
    char* programOnly[] = {argv[0], nullptr};
    if (!Application::StartUp(1, programOnly, Application::FirstScreenMaker()))
    {
        Application::ShutDown();
        return 1;
    }
    Game* game = scenario->StartMatch(options);
    if (!game)
    {
        Application::ShutDown();
        return 1;
    }
    // The GUI owns the screen, the screen the match.
    GameView* view = new GameView(game, true);
    TestPlayer player(*view, *scenario, options.outputFolder);
    Application::RunFrameLoop(&player);
    const int status = Application::ShutDown();
    if (!player.IsDone())
        std::fprintf(stderr, "the match was left before its end\n");
    return status == 0 && player.IsDone() && player.GetFailures().empty() ? 0 : 1;
}
