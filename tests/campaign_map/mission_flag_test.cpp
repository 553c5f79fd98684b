/*
 * Tests MissionFlag, the campaign map's flag with its team, row of stars, capture animation and
 * selection ring, advancing it only through Update with the fixed step FLAG_DT. AnimationOf reads
 * the file name of a player's animation, and UpdateUntil steps the flag until a condition holds.
 * The tests check the star layout and states, stars lighting one by one with a sound, a capture
 * turning a flag allied, and how the selection ring behaves. They also check that flags draw their
 * starting frames from the decoration generator and not the match's, and that broken preconditions
 * end the program.
 */
#include "campaign_map_fixture.h"

#include "campaign_view/mission_flag.h"
#include "gui/widgets/image_widget.h"
#include "rendering/animation.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/decoration_random.h"
#include "utils/math.h"

#include <set>
#include <string>

namespace
{
    // Counted through TimesStarted each time a star begins its show.
    const char* const STAR_SOUND = "data/sounds/heal_repair.wav";
    // Each step advances the flag by 0.02 s, so 500 steps are 10 s of flag time.
    const float FLAG_DT = 0.02f;

    class MissionFlagTest : public CampaignMapTest
    {
    protected:
        static const Image* Picture(const std::string& path)
        {
            return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
        }

        static std::string AnimationOf(const AnimationPlayer& player)
        {
            // Empty when the player has no animation, so comparisons fail plainly instead of
            // dereferencing null.
            return player.GetAnimation() ? player.GetAnimation()->GetFileName() : "";
        }

        static std::string StarAnimation(const MissionFlag& flag, int i)
        {
            return AnimationOf(flag.GetStar(i).player);
        }

        // Updates until the condition holds, at most a few seconds.
        template <typename Condition>
        static bool UpdateUntil(MissionFlag& flag, Condition condition)
        {
            // The condition is checked before each step, so nothing is updated if it already
            // holds; after 500 steps the last check decides.
            for (int i = 0; i < 500 && !condition(); ++i)
                flag.Update(FLAG_DT);
            return condition();
        }
    };
}

TEST_F(MissionFlagTest, StarsStandInARowAtTheirPlacesFilledUpToTheCount)
{
    const Image* star = Picture("data/gui/campaign_map/flag/star/off1.png");
    // The first frame of the selection ring gives the flag its size.
    const Image* ring = Picture("data/gui/campaign_map/flag//selection/selection1.png");
    ASSERT_NE(nullptr, star);
    ASSERT_NE(nullptr, ring);
    const int w = star->GetSizeX();
    const int h = star->GetSizeY();

    struct StarCase
    {
        Team team;
        int stars;
    };
    // Covers the axis with no stars and the allies with one, three and the full five.
    for (const StarCase& c : {StarCase{TEAM_AXIS, 0}, StarCase{TEAM_ALLIES, 1}, StarCase{TEAM_ALLIES, 3},
                              StarCase{TEAM_ALLIES, 5}})
    {
        SCOPED_TRACE(c.stars);
        // A single Update after construction gives every player an image to read.
        MissionFlag flag(4, c.team, c.stars);
        flag.SetX(100);
        flag.SetY(200);
        flag.Update(FLAG_DT);
        EXPECT_EQ(4, flag.GetId());
        EXPECT_EQ(c.team, flag.GetTeam());
        EXPECT_EQ(c.stars, flag.GetNumStars());
        EXPECT_EQ(ring->GetSizeX(), flag.GetSizeX());
        EXPECT_EQ(ring->GetSizeY(), flag.GetSizeY());
        EXPECT_EQ(std::string("data/gui/campaign_map/flag/") + (c.team == TEAM_AXIS ? "axis" : "allies") +
                      "/idle.anim",
                  AnimationOf(flag.GetFlagPlayer()));
        for (int i = 0; i < MissionFlag::MAX_STARS; ++i)
        {
            const MissionFlag::Star& place = flag.GetStar(i);
            // Neighbouring stars overlap by a pixel; with w = 20, star 2 is centred at 19 * 2 + 10
            // + 17 = 65, and every star is at h / 2 + 76.
            EXPECT_EQ((w - 1) * i + w / 2 + 17, place.x) << i;
            EXPECT_EQ(h / 2 + 76, place.y) << i;
            // Stars below the count are on and the rest off, whatever the team.
            EXPECT_EQ(i < c.stars ? MissionFlag::STAR_ON : MissionFlag::STAR_OFF, place.action) << i;
            EXPECT_EQ(std::string("data/gui/campaign_map/flag/star/") + (i < c.stars ? "on" : "off") + ".anim",
                      StarAnimation(flag, i));
            // The picture is centred on the place; the axis shows none.
            const ImageWidget* image = place.image;
            ASSERT_NE(nullptr, image->GetImage());
            // The image positions add the flag's own position of 100, 200 to the star's place.
            EXPECT_EQ(100 + place.x - image->GetImage()->GetSizeX() / 2, image->GetX()) << i;
            EXPECT_EQ(200 + place.y - image->GetImage()->GetSizeY() / 2, image->GetY()) << i;
            EXPECT_EQ(c.team == TEAM_ALLIES, image->IsVisible()) << i;
        }
    }
}

TEST_F(MissionFlagTest, AddedStarsLightUpOneAtATimeEachWithTheSound)
{
    // Adding two to three aims for five, but the count stays at three until each show ends.
    MissionFlag flag(0, TEAM_ALLIES, 3);
    flag.Update(FLAG_DT);
    const int soundsBefore = TimesStarted(STAR_SOUND);
    flag.AddStars(2);
    EXPECT_EQ(3, flag.GetNumStars());
    EXPECT_EQ(MissionFlag::STAR_OFF, flag.GetStar(3).action);

    // The next update starts star 3's show with the sound, and only star 3.
    flag.Update(FLAG_DT);
    EXPECT_EQ(MissionFlag::STAR_SHOW, flag.GetStar(3).action);
    EXPECT_EQ("data/gui/campaign_map/flag/star/show.anim", StarAnimation(flag, 3));
    EXPECT_EQ(MissionFlag::STAR_OFF, flag.GetStar(4).action);
    EXPECT_EQ(soundsBefore + 1, TimesStarted(STAR_SOUND));

    // When it ends, it turns on, the count rises and star 4 starts in the
    // same update, with the sound again.
    int updates = 0;
    // Bounded at 500 steps; while star 3 shows, star 4 stays off, and on the step where star 3
    // leaves its show exactly one more sound starts, for star 4.
    while (flag.GetStar(3).action == MissionFlag::STAR_SHOW && updates < 500)
    {
        EXPECT_EQ(3, flag.GetNumStars());
        EXPECT_EQ(MissionFlag::STAR_OFF, flag.GetStar(4).action);
        const int sounds = TimesStarted(STAR_SOUND);
        flag.Update(FLAG_DT);
        ++updates;
        if (flag.GetStar(3).action != MissionFlag::STAR_SHOW)
        {
            EXPECT_EQ(sounds + 1, TimesStarted(STAR_SOUND));
        }
    }
    // More than one update proves that the show took time rather than ending at once.
    EXPECT_GT(updates, 1);
    EXPECT_EQ(MissionFlag::STAR_ON, flag.GetStar(3).action);
    EXPECT_EQ(4, flag.GetNumStars());
    EXPECT_EQ(MissionFlag::STAR_SHOW, flag.GetStar(4).action);

    // Star 4 finishes the same way, ending on and with the on animation.
    ASSERT_TRUE(UpdateUntil(flag, [&] { return flag.GetNumStars() == 5; }));
    EXPECT_EQ(MissionFlag::STAR_ON, flag.GetStar(4).action);
    EXPECT_EQ("data/gui/campaign_map/flag/star/on.anim", StarAnimation(flag, 4));
}

TEST_F(MissionFlagTest, ACapturedFlagEndsAlliedWavingWithFiveStarPlaces)
{
    for (Team team : {TEAM_AXIS, TEAM_ALLIES})
    {
        SCOPED_TRACE(team);
        // The axis flag starts with no stars and the allied one with two; the capture keeps the
        // count.
        MissionFlag flag(0, team, team == TEAM_AXIS ? 0 : 2);
        flag.Update(FLAG_DT);
        // SetAction switches the flag's animation at once, before any Update.
        flag.SetAction(MissionFlag::ACTION_CAPTURE);
        const std::string capture =
            std::string("data/gui/campaign_map/flag/") + (team == TEAM_AXIS ? "axis" : "allies") + "/capture.anim";
        EXPECT_EQ(capture, AnimationOf(flag.GetFlagPlayer()));
        flag.Update(FLAG_DT);
        EXPECT_EQ(team, flag.GetTeam());
        // During the capture the team and the star visibility are still the old team's.
        EXPECT_EQ(team == TEAM_ALLIES, flag.GetStar(0).image->IsVisible());

        // The capture ends back in idle; only then is the team allied and every star place
        // visible.
        ASSERT_TRUE(UpdateUntil(flag, [&] { return flag.GetAction() == MissionFlag::ACTION_IDLE; }));
        EXPECT_EQ(TEAM_ALLIES, flag.GetTeam());
        EXPECT_EQ("data/gui/campaign_map/flag/allies/idle.anim", AnimationOf(flag.GetFlagPlayer()));
        for (int i = 0; i < MissionFlag::MAX_STARS; ++i)
            EXPECT_TRUE(flag.GetStar(i).image->IsVisible()) << i;
        EXPECT_EQ(team == TEAM_AXIS ? 0 : 2, flag.GetNumStars());
        // It waves on: the loop never completes.
        for (int i = 0; i < 200; ++i)
            flag.Update(FLAG_DT);
        EXPECT_EQ(MissionFlag::ACTION_IDLE, flag.GetAction());
        EXPECT_FALSE(flag.GetFlagPlayer().IsComplete());
    }
}

TEST_F(MissionFlagTest, SelectingTwiceKeepsTheRingTurningAndUnselectHidesIt)
{
    MissionFlag flag(0, TEAM_AXIS, 0);
    flag.Update(FLAG_DT);
    EXPECT_FALSE(flag.IsSelected());
    EXPECT_EQ(nullptr, flag.GetSelectionImage()->GetImage());
    // Unselecting a flag that is not selected leaves it unselected.
    flag.Unselect();
    EXPECT_FALSE(flag.IsSelected());

    flag.Select();
    EXPECT_TRUE(flag.IsSelected());
    flag.Update(FLAG_DT);
    const std::string first = flag.GetSelectionPlayer().GetImageName();
    // Waits for the ring to move past its first frame, so the second Select is shown not to
    // restart it.
    ASSERT_TRUE(UpdateUntil(flag, [&] { return flag.GetSelectionPlayer().GetImageName() != first; }));
    const std::string later = flag.GetSelectionPlayer().GetImageName();
    flag.Select();
    EXPECT_EQ(later, flag.GetSelectionPlayer().GetImageName());
    EXPECT_NE(nullptr, flag.GetSelectionImage()->GetImage());

    flag.Unselect();
    EXPECT_FALSE(flag.IsSelected());
    flag.Update(FLAG_DT);
    // After Unselect, one Update clears the ring's image.
    EXPECT_EQ(nullptr, flag.GetSelectionImage()->GetImage());
}

TEST_F(MissionFlagTest, FlagsWaveOutOfStepFromTheDecorationsGeneratorOnly)
{
    // One draw from the match generator followed by a reseed makes matchDraw the value the next
    // Random() must give if the flags draw nothing from it.
    SeedRandom(77);
    const int matchDraw = Random();
    SeedRandom(77);

    // Seeds the decoration generator and records the starting frame of eight axis flags as each is
    // constructed.
    auto frames = [](unsigned seed) {
        SeedDecorationRandom(seed);
        std::vector<std::string> shown;
        for (int i = 0; i < 8; ++i)
        {
            MissionFlag flag(i, TEAM_AXIS, 0);
            shown.push_back(flag.GetFlagPlayer().GetImageName());
        }
        return shown;
    };
    const std::vector<std::string> once = frames(5);
    EXPECT_EQ(once, frames(5));
    // The same seed repeats the frames, and more than one distinct frame shows the flags wave out
    // of step.
    EXPECT_GT(std::set<std::string>(once.begin(), once.end()).size(), 1u);
    // The match's generator is where it was.
    EXPECT_EQ(matchDraw, Random());
}

TEST_F(MissionFlagTest, BrokenRulesStopTheProgram)
{
    MissionFlag flag(0, TEAM_ALLIES, 3);
    // Star indices must be 0 to MAX_STARS - 1; the asserts also end the program for action value
    // 3, for adding zero stars and for adding past five.
    EXPECT_DEATH(flag.SetStarAction(5, MissionFlag::STAR_ON), "starIndex >= 0 && starIndex < MAX_STARS");
    EXPECT_DEATH(flag.SetStarAction(-1, MissionFlag::STAR_ON), "starIndex >= 0 && starIndex < MAX_STARS");
    EXPECT_DEATH(flag.SetStarAction(0, static_cast<MissionFlag::StarAction>(3)), "failed assertion `false'");
    EXPECT_DEATH(flag.AddStars(0), "numStarsToAdd > 0");
    // Three plus three stars would be six, past the five places.
    EXPECT_DEATH(flag.AddStars(3), "mDestNumStars <= MAX_STARS");
    // Two more fit.
    flag.AddStars(2);
    // A flag built with five stars has no room left, so adding even one ends the program.
    MissionFlag full(0, TEAM_ALLIES, 5);
    EXPECT_DEATH(full.AddStars(1), "mDestNumStars <= MAX_STARS");
}
