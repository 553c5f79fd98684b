#include "scene_content.h"

#include "utils/decoration_random.h"
#include "utils/math.h"

// A host's backdrop keeps running while a network match is set up; a draw
// from the match's generator would put the two computers out of step.
TEST_F(SceneContentTest, ScenesNeverDrawFromTheMatchGenerator)
{
    SeedDecorationRandom(3);
    for (MenuScene::SceneType type : {MenuScene::SCENE_FRONTEND, MenuScene::SCENE_VICTORY})
    {
        SeedRandom(1234);
        const int expected = Random();
        SeedRandom(1234);
        auto scene = MakeScene(MenuSceneConfig(), type);
        int mostObjects = 0;
        for (int update = 0; update < 2000; ++update)
        {
            scene->Update(0.02f);
            mostObjects = Max(mostObjects, scene->GetNumMenuSceneObjects());
        }
        // The scene really ran: smoke trails, or fireworks beside the
        // confetti.
        EXPECT_GT(mostObjects, type == MenuScene::SCENE_FRONTEND ? 100 : 40) << type;
        scene.reset();
        EXPECT_EQ(Random(), expected) << type;
    }
}
