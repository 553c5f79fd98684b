#include "campaign_map_fixture.h"

#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/tutorial_widget.h"

#include <filesystem>
#include <memory>
#include <string>

namespace
{
    namespace fs = std::filesystem;

    // The shipped tutorials as a player starts them: the battle screen with
    // the tutorial panel open at its first page, kept as screenshots of the
    // shipped content beside those of the campaign map.
    class ShippedTutorialTest : public CampaignMapTest
    {
    };
}

TEST_F(ShippedTutorialTest, EachTutorialOpensAtItsFirstPageOnTheScreen)
{
    int tutorials = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(PathOf("data/missions/tutorial")))
    {
        if (entry.path().extension() != ".mis")
            continue;
        const std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        ++tutorials;
        std::unique_ptr<MissionInfo> mission(
            MissionInfo::LoadFromMisFile("data/missions/tutorial/" + entry.path().filename().string()));
        ASSERT_NE(nullptr, mission);
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        Game* game = Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr);
        ASSERT_NE(nullptr, game);
        GameView* battle = new GameView(game, true);
        // The opening wipe and the turn's banner pass.
        Frames(80);
        const TutorialWidget* panel = battle->GetTutorialWidget();
        ASSERT_NE(nullptr, panel);
        EXPECT_EQ(0, panel->GetCurrentPage());
        EXPECT_GE(panel->GetPageCount(), 1);
        EXPECT_FALSE(panel->IsMinimized());
        EXPECT_GE(panel->GetX(), 0);
        EXPECT_LE(panel->GetX() + panel->GetSizeX(), 1024);
        EXPECT_LE(panel->GetY() + panel->GetSizeY(), 768);
        Show("tutorial-" + name);
        Screens()->RemoveAllChildren();
        Frame();
    }
    EXPECT_GT(tutorials, 0);
}
