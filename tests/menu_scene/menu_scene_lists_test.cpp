/*
 * Checks how a menu scene keeps its list of objects. It covers the order in which a frontend scene
 * lays out planes and zeppelins from its config, the limits put on bad counts and flag grid sizes,
 * and when victory confetti and rockets join. It also covers how queued, spawned and dead objects
 * enter and leave the list. Most tests stage Marker objects into an empty scene through Stage and
 * read the list back as ids. Objects handed to the scene are never deleted by the tests: deleting
 * the scene deletes them.
 */
#include "scene_content.h"

#include "menu_scene/biplane.h"
#include "menu_scene/confetti.h"
#include "menu_scene/fireworks_rocket.h"
#include "menu_scene/flag.h"
#include "menu_scene/zeppelin.h"
#include "utils/decoration_random.h"

#include <vector>

namespace
{
    // An object that only records its updates and can be told to die, to
    // add another object while it updates, or to count its deletion.
    class Marker : public MenuSceneObject
    {
    public:
        // deletions may be null, and then the deletion is not counted; a given counter must
        // outlive the marker.
        Marker(MenuScene* scene, int id, int* deletions = nullptr)
            : MenuSceneObject(scene, "", TEAM_NOBODY), mId(id), mDeletions(deletions)
        {
        }
        ~Marker() override
        {
            // Lets a test count the objects the scene deletes, queued ones included.
            if (mDeletions)
                ++*mDeletions;
        }

        void Update(float dt) override
        {
            MenuSceneObject::Update(dt);
            ++updates;
            if (dieNow)
                mDead = true;
            // spawnId below 0 means no spawn is asked for.
            if (spawnId >= 0)
            {
                const int before = mScene->GetNumMenuSceneObjects();
                mScene->AddMenuSceneObject(new Marker(mScene, spawnId), spawnInFront);
                // True when the new marker did not join the live list during this update.
                countUnchanged = mScene->GetNumMenuSceneObjects() == before;
                // Reset so that one request spawns one marker, not one per update.
                spawnId = -1;
            }
        }

        int Id() const { return mId; }

        int updates = 0;
        bool dieNow = false;
        int spawnId = -1;
        bool spawnInFront = false;
        bool countUnchanged = false;

    private:
        int mId;
        int* mDeletions;
    };

    // Casts every object to Marker unchecked: only for scenes that hold markers alone.
    std::vector<int> Ids(const MenuScene& scene)
    {
        std::vector<int> ids;
        for (int i = 0; i < scene.GetNumMenuSceneObjects(); ++i)
            ids.push_back(static_cast<Marker*>(scene.GetMenuSceneObject(i))->Id());
        return ids;
    }

    // Only the four counts are set; every other field keeps the MenuSceneConfig default.
    MenuSceneConfig Counts(int alliedPlanes, int centralPlanes, int alliedZeppelins, int centralZeppelins)
    {
        MenuSceneConfig config;
        config.numAlliedPlanes = alliedPlanes;
        config.numCentralPlanes = centralPlanes;
        config.numAlliedZeppelins = alliedZeppelins;
        config.numCentralZeppelins = centralZeppelins;
        return config;
    }
}

class MenuSceneListsTest : public SceneContentTest
{
};

TEST_F(MenuSceneListsTest, FrontendSceneHoldsPlanesThenZeppelinsInConfigOrder)
{
    struct Case
    {
        MenuSceneConfig config;
        int alliedPlanes, centralPlanes, alliedZeppelins, centralZeppelins;
    };
    // The last row traced: -5 and -1 become 0, while 1000 and 65 become 64.
    const Case cases[] = {
        {MenuSceneConfig(), 2, 2, 3, 3},
        {Counts(1, 3, 0, 2), 1, 3, 0, 2},
        {Counts(0, 0, 0, 0), 0, 0, 0, 0},
        // "config.txt" is outside input: counts are held to 0..64.
        {Counts(-5, 1000, -1, 65), 0, 64, 0, 64},
    };
    for (const Case& c : cases)
    {
        auto scene = MakeScene(c.config, MenuScene::SCENE_FRONTEND);
        struct Expected
        {
            int count;
            bool plane;
            Team team;
        };
        // index runs on across the groups: with the default counts, planes sit at 0..3 and
        // zeppelins at 4..9.
        const Expected groups[] = {{c.alliedPlanes, true, TEAM_ALLIES},
                                   {c.centralPlanes, true, TEAM_AXIS},
                                   {c.alliedZeppelins, false, TEAM_ALLIES},
                                   {c.centralZeppelins, false, TEAM_AXIS}};
        int index = 0;
        for (const Expected& group : groups)
        {
            for (int i = 0; i < group.count; ++i, ++index)
            {
                // Stops the case before reading past the end of the list.
                ASSERT_LT(index, scene->GetNumMenuSceneObjects());
                MenuSceneObject* object = scene->GetMenuSceneObject(index);
                // Both casts are checked, so an object that is both or neither kind fails.
                EXPECT_EQ(dynamic_cast<Biplane*>(object) != nullptr, group.plane) << index;
                EXPECT_EQ(dynamic_cast<Zeppelin*>(object) != nullptr, !group.plane) << index;
                EXPECT_EQ(object->GetTeam(), group.team) << index;
            }
        }
        // Nothing follows the last group; the flag is reached through GetFlag and not counted
        // among the objects.
        EXPECT_EQ(scene->GetNumMenuSceneObjects(), index);
        ASSERT_NE(scene->GetFlag(), nullptr);
    }
}

TEST_F(MenuSceneListsTest, FlagGridIsHeldToWhatCanBeBuilt)
{
    struct Case
    {
        int configuredX, configuredY, expectedX, expectedY;
    };
    // Under 2 points the grid divides by zero; a huge one exhausts memory.
    const Case cases[] = {{33, 33, 33, 33}, {1, 0, 2, 2}, {-7, 2, 2, 2}, {129, 130, 129, 129}, {100000, 5, 129, 5}};
    // Traced: 1 and 0 become 2; -7 becomes 2; 130 and 100000 become 129, the largest size kept.
    for (const Case& c : cases)
    {
        MenuSceneConfig config = Counts(0, 0, 0, 0);
        config.numFlagPointsX = c.configuredX;
        config.numFlagPointsY = c.configuredY;
        auto scene = MakeScene(config, MenuScene::SCENE_VICTORY);
        EXPECT_EQ(scene->GetFlag()->GetNumPointsX(), c.expectedX);
        EXPECT_EQ(scene->GetFlag()->GetNumPointsY(), c.expectedY);
        // One update shows that the flag can step with each limited grid.
        scene->Update(0.02f);
    }
}

TEST_F(MenuSceneListsTest, VictorySceneConfettiJoinAtTheFirstUpdateBeforeAnyRocket)
{
    bool sawRocket = false;
    bool sawNoRocket = false;
    // 3 chances in 101 per update: some seeds launch a rocket in the first
    // update, most do not.
    for (unsigned int seed = 0; seed < 1000 && !(sawRocket && sawNoRocket); ++seed)
    {
        SeedDecorationRandom(seed);
        auto scene = MakeScene(MenuSceneConfig(), MenuScene::SCENE_VICTORY);
        // The confetti wait in the queue until the first update.
        ASSERT_EQ(scene->GetNumMenuSceneObjects(), 0);
        scene->Update(0.016f);
        ASSERT_GE(scene->GetNumMenuSceneObjects(), 30);
        ASSERT_LE(scene->GetNumMenuSceneObjects(), 31);
        for (int i = 0; i < 30; ++i)
            ASSERT_NE(dynamic_cast<Confetti*>(scene->GetMenuSceneObject(i)), nullptr) << i;
        // A rocket launched in that update joins behind all 30 confetti, at index 30.
        if (scene->GetNumMenuSceneObjects() == 31)
        {
            EXPECT_NE(dynamic_cast<FireworksRocket*>(scene->GetMenuSceneObject(30)), nullptr);
            sawRocket = true;
        }
        else
        {
            sawNoRocket = true;
        }
    }
    EXPECT_TRUE(sawRocket);
    EXPECT_TRUE(sawNoRocket);
}

TEST_F(MenuSceneListsTest, QueuedObjectsJoinAfterTheUpdateFrontOnesBehindAll)
{
    auto scene = MakeEmptyScene();
    Marker* one = new Marker(scene.get(), 1);
    Marker* two = new Marker(scene.get(), 2);
    // Staging does not update them, so updates stays 0.
    Stage(*scene, {one, two});
    EXPECT_EQ(Ids(*scene), (std::vector<int>{1, 2}));
    EXPECT_EQ(one->updates, 0);

    // Queued from outside an update: nothing joins until the next one.
    scene->AddMenuSceneObject(new Marker(scene.get(), 3), true);
    scene->AddMenuSceneObject(new Marker(scene.get(), 4), true);
    scene->AddMenuSceneObject(new Marker(scene.get(), 5), false);
    // Queued objects are not yet counted.
    EXPECT_EQ(scene->GetNumMenuSceneObjects(), 2);
    scene->Update(0.1f);
    // Of two front-queued objects, the later one is drawn first.
    EXPECT_EQ(Ids(*scene), (std::vector<int>{4, 3, 1, 2, 5}));
    EXPECT_EQ(one->updates, 1);

    // Made during an update: they join through the queues only, after
    // every object has updated; dead ones go at the end of that update.
    one->spawnId = 6;
    one->spawnInFront = true;
    two->spawnId = 7;
    one->dieNow = true;
    scene->Update(0.1f);
    // Marker 1 died and left; 6 went in front of 4, and 7 went behind 5.
    EXPECT_EQ(Ids(*scene), (std::vector<int>{6, 4, 3, 2, 5, 7}));
    EXPECT_TRUE(two->countUnchanged);
    // One update per Update call: staging added none.
    EXPECT_EQ(two->updates, 2);
}

TEST_F(MenuSceneListsTest, DeletingTheSceneDeletesLiveAndQueuedObjects)
{
    int deletions = 0;
    {
        auto scene = MakeEmptyScene();
        Stage(*scene, {new Marker(scene.get(), 1, &deletions)});
        scene->AddMenuSceneObject(new Marker(scene.get(), 2, &deletions), true);
        scene->AddMenuSceneObject(new Marker(scene.get(), 3, &deletions), false);
    }
    // One live marker plus two queued ones.
    EXPECT_EQ(deletions, 3);
    // The victory scene's confetti wait in the queue until the first
    // update; the leak checker of the sanitizer build watches this one.
    auto victory = MakeScene(MenuSceneConfig(), MenuScene::SCENE_VICTORY);
    EXPECT_EQ(victory->GetNumMenuSceneObjects(), 0);
    victory.reset();
}

TEST_F(MenuSceneListsTest, DeadObjectsLeaveAndTheOthersKeepTheirOrder)
{
    auto scene = MakeEmptyScene();
    std::vector<Marker*> markers;
    for (int id = 0; id < 6; ++id)
        markers.push_back(new Marker(scene.get(), id));
    Stage(*scene, {markers[0], markers[1], markers[2], markers[3], markers[4], markers[5]});
    markers[0]->dieNow = true;
    markers[3]->dieNow = true;
    markers[5]->dieNow = true;
    scene->Update(0.1f);
    // Ids 0, 3 and 5 left from the first, middle and last places, and 1, 2 and 4 kept their order.
    EXPECT_EQ(Ids(*scene), (std::vector<int>{1, 2, 4}));
}
