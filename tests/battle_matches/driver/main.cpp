// The match driver: the game's own start-up, frame loop and shutdown, with a
// versus match as its first screen and the test player between frames.
#include "match_start.h"
#include "scenarios.h"
#include "test_player.h"

#include "application/application.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"

#include <cstdio>
#include <memory>

int main(int argc, char** argv)
{
    if (argc > 1 && IsScenarioMode(argv[1]))
        return RunScenario(argc, argv);
    MatchOptions options;
    if (!options.Parse(argc, argv))
    {
        std::fprintf(stderr, "usage: battle_match_driver hotseat|cpu|host|guest OUTPUT_FOLDER [PORT_FILE]\n");
        return 2;
    }
    // Only the program's own name: the start-up reads no options of the
    // driver. The match comes after the start-up, which loads the tables
    // that a match is built on.
    char* programOnly[] = {argv[0], nullptr};
    if (!Application::StartUp(1, programOnly, Application::FirstScreenMaker()))
    {
        Application::ShutDown();
        return 1;
    }
    Game* game = StartMatch(options);
    if (!game)
    {
        Application::ShutDown();
        return 1;
    }
    GameView* view = new GameView(game, true);
    TestPlayer player(game, view, options.outputFolder);
    Application::RunFrameLoop(&player);
    const int status = Application::ShutDown();
    if (!player.IsDone())
        std::fprintf(stderr, "the match was left before its end\n");
    return status == 0 && player.IsDone() && player.GetFailures().empty() ? 0 : 1;
}
