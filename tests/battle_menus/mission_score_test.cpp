/*
 * Checks the MissionScore panel, which these tests build directly from a GameEvent::MissionOver
 * result and add to the GUI's top-level group. The helpers find star pictures by comparing each
 * ImageWidget's image with the lit and unlit star files and keeping those whose vertical middle
 * lies inside a label's row. They then turn those stars into +/- patterns or probe a screenshot
 * for gold. The tests cover star counts and layout for a table of scores, gaps measured on the
 * rendered frame, the widest figures the match bounds allow, and Ok handing the result to the
 * campaign map.
 */
#include "battle_menus_fixture.h"

#include "campaign_view/campaign_view.h"
#include "game/campaign_progress.h"
#include "game/match_bounds.h"
#include "game_view/states/mission_score.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "menu_scene/menu_scene.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <algorithm>

namespace
{
    // The helpers compare these pointers with a widget's image to tell which file it shows.
    const Image* GetImage(const char* path)
    {
        return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    }

    // The stars beside a row's label, left to right.
    std::vector<const ImageWidget*> StarsBeside(const MissionScore* score, const Widget* label)
    {
        const Image* on = GetImage("data/gui/big_star_on.png");
        const Image* off = GetImage("data/gui/big_star_off.png");
        std::vector<const ImageWidget*> stars;
        for (const ImageWidget* image : CollectWidgets<ImageWidget>(score))
        {
            const bool isStar = image->GetImage() == on || image->GetImage() == off;
            // A star belongs to the row whose label box holds its middle: a 40-px star at y=100
            // has its middle at 120, so it counts for a label spanning 110 up to but not including
            // 146.
            const int middle = image->GetY() + image->GetSizeY() / 2;
            if (isStar && middle >= label->GetY() && middle < label->GetY() + label->GetSizeY())
                stars.push_back(image);
        }
        return stars;
    }

    // Whether the shown screen has a gold pixel in the widget's box: a
    // filled star does, wherever in its square the star is drawn.
    bool ShowsGold(const Picture& shown, const Widget* widget)
    {
        for (int y = widget->GetY(); y < widget->GetY() + widget->GetSizeY(); ++y)
            for (int x = widget->GetX(); x < widget->GetX() + widget->GetSizeX(); ++x)
            {
                const Rgb colour = shown.GetRgb(x, y);
                // Gold means strong red well above blue: r=220, b=60 passes (220>150 and 160>60),
                // while a grey with r=b=200 fails the second test.
                if (colour.r > 150 && colour.r - colour.b > 60)
                    return true;
            }
        return false;
    }

    // "+" for a filled star, "-" for an empty one.
    std::string Pattern(const std::vector<const ImageWidget*>& stars)
    {
        std::string pattern;
        for (const ImageWidget* star : stars)
            pattern += star->GetImage() == GetImage("data/gui/big_star_on.png") ? "+" : "-";
        return pattern;
    }

    // One score to show and what it must look like: star patterns for the speed, technique and
    // total rows, and the exact turns and kills texts.
    struct ScoreCase
    {
        int speed;
        int technique;
        int turns;
        int kills;
        int losses;
        // Speed has three places, technique two and the total five, and the total lights speed
        // plus technique: 3 and 2 give "+++++", 1 and 0 give "+----".
        const char* speedStars;
        const char* techniqueStars;
        const char* totalStars;
        const char* turnsText;
        const char* killsText;
    };

    // The rows cover singular and plural ("1 turn", "1 kill", "1 loss"), a zero technique score,
    // and four- and five-digit figures that must still fit under the line.
    const ScoreCase SCORE_CASES[] = {
        {3, 2, 4, 6, 0, "+++", "++", "+++++", "(4 turns)", "(6 kills, 0 losses)"},
        {1, 0, 12, 1, 9, "+--", "--", "+----", "(12 turns)", "(1 kill, 9 losses)"},
        {3, 1, 1, 6, 1, "+++", "+-", "++++-", "(1 turn)", "(6 kills, 1 loss)"},
        {2, 1, 1000, 12345, 1000, "++-", "+-", "+++--", "(1000 turns)", "(12345 kills, 1000 losses)"},
    };
}

class MissionScoreTest : public BattleMenusTest
{
};

TEST_F(MissionScoreTest, StarsDetailsAndLineAreLaidOutByTheRows)
{
    const Font* details = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    const Font* labels = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 36);
    // The line's width is taken from the first row, and every later row must match it whatever its
    // figures.
    int lineLength = -1;
    for (const ScoreCase& row : SCORE_CASES)
    {
        SCOPED_TRACE(row.turnsText);
        // The total passed is speed plus technique, which the TOTAL row's pattern must show.
        const GameEvent::MissionOver result(TEAM_ALLIES, row.speed, row.technique, row.speed + row.technique,
                                            row.turns, row.kills, row.losses);
        // A null campaign progress is enough here, since Ok is never pressed in this test.
        MissionScore* score = new MissionScore(nullptr, "Test Campaign Mission", result);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(score);
        // One frame lays the panel out before any position is read.
        mDriver.RunFrame();

        const Widget* speed = FindText(score, "Speed");
        const Widget* technique = FindText(score, "Technique");
        const Widget* total = FindText(score, "TOTAL");
        ASSERT_TRUE(speed && technique && total);
        EXPECT_EQ(labels->GetHeight(), speed->GetSizeY());
        // Rows are stacked with no gap: the top of the technique label equals the bottom of the
        // speed label.
        EXPECT_EQ(speed->GetY() + speed->GetSizeY(), technique->GetY());
        EXPECT_EQ(row.speedStars, Pattern(StarsBeside(score, speed)));
        EXPECT_EQ(row.techniqueStars, Pattern(StarsBeside(score, technique)));
        EXPECT_EQ(row.totalStars, Pattern(StarsBeside(score, total)));
        // The rows' stars stand in one column, each square after the last.
        const std::vector<const ImageWidget*> totalStars = StarsBeside(score, total);
        // Star k of the total row must sit at starsX plus k star widths: if starsX were 500 and a
        // star 40 wide, the fifth would be at 660.
        const int starsX = StarsBeside(score, speed)[0]->GetX();
        EXPECT_EQ(starsX, StarsBeside(score, technique)[0]->GetX());
        for (size_t place = 0; place < totalStars.size(); ++place)
            EXPECT_EQ(starsX + static_cast<int>(place) * totalStars[0]->GetSizeX(), totalStars[place]->GetX());

        EXPECT_EQ(row.turnsText, score->GetTurnsText()->GetText());
        EXPECT_EQ(row.killsText, score->GetKillsText()->GetText());
        // The turns and kills texts share a left edge and are drawn in the 24-point detail font.
        EXPECT_EQ(score->GetTurnsText()->GetX(), score->GetKillsText()->GetX());
        EXPECT_EQ(details->GetHeight(), score->GetKillsText()->GetSizeY());
        // The line is as long whatever the numbers, and reaches past them.
        const ImageWidget* line = nullptr;
        for (const ImageWidget* image : CollectWidgets<ImageWidget>(score))
            if (image->GetImage() == GetImage("data/gui/score_line.png"))
                line = image;
        ASSERT_TRUE(line);
        // The line starts 5 px left of the labels and sits 10 px below the technique row and 10 px
        // above TOTAL.
        EXPECT_EQ(speed->GetX() - 5, line->GetX());
        if (lineLength < 0)
            lineLength = line->GetSizeX();
        EXPECT_EQ(lineLength, line->GetSizeX());
        // It must reach at least to the right end of the kills text, whose widest value here is
        // "(12345 kills, 1000 losses)".
        EXPECT_GE(line->GetX() + line->GetSizeX(), score->GetKillsText()->GetX() + score->GetKillsText()->GetSizeX());
        EXPECT_EQ(technique->GetY() + technique->GetSizeY() + 10, line->GetY());
        EXPECT_EQ(line->GetY() + line->GetSizeY() + 10, total->GetY());

        // Centred on the screen, with "Ok" centred below the rows.
        EXPECT_LE(std::abs(score->GetX() * 2 + score->GetSizeX() - 1024), 1);
        // The panel is centred within a pixel on a 1024 by 768 screen, compared doubled to stay in
        // integers: a panel at x=212 that is 600 wide gives 424+600-1024=0.
        EXPECT_LE(std::abs(score->GetY() * 2 + score->GetSizeY() - 768), 1);
        const ClickableTextWidget* ok = score->GetOkButton();
        // The centres of Ok and the panel may differ by at most half a pixel, again compared
        // doubled.
        EXPECT_LE(std::abs((ok->GetX() * 2 + ok->GetSizeX()) - (score->GetX() * 2 + score->GetSizeX())), 1);
        // The panel is removed and the menu scene hidden, then a frame runs, so the next row
        // starts on an empty screen.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(score, true);
        Gui::GetSingleton()->HideMenuScene();
        mDriver.RunFrame();
    }
}

// Every row's label ends at least a space's width before the ink of its
// first star, lit or unlit, and the speed stars end as far before the
// turns: read from the shown frame, where the labels and the details are
// the only light grey on the dark frame, and from the stars' pictures.
TEST_F(MissionScoreTest, ASpaceStandsBetweenTheLabelsTheStarsAndTheDetails)
{
    const Font* labels = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 36);
    const Font* details = RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 24);
    // Together these form the union of both star pictures' ink boxes, so the gap holds whether the
    // first star is lit or unlit.
    int starInkLeft = 1000;
    int starInkRight = -1;
    for (const char* path : {"data/gui/big_star_on.png", "data/gui/big_star_off.png"})
    {
        const Box ink = Picture::LoadPng(path).InkBox(40);
        ASSERT_GT(ink.w, 0) << path;
        starInkLeft = std::min(starInkLeft, ink.x);
        // The right edge is inclusive: a box at x=4 of width 32 ends at column 35.
        starInkRight = std::max(starInkRight, ink.x + ink.w - 1);
    }
    const GameEvent::MissionOver result(TEAM_ALLIES, 1, 1, 2, 7, 4, 2);
    MissionScore* score = new MissionScore(nullptr, "Test Campaign Mission", result);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(score);
    mDriver.RunFrames(3);
    const Picture shown = Shoot("battle-mission-score-spaces");

    // The light grey of a text's ink in a widget's box, from the left or
    // from the right.
    auto inkColumn = [&](const Widget* widget, bool fromLeft) {
        for (int i = 0; i < widget->GetSizeX(); ++i)
        {
            // Scanning from the right starts at the box's last column, GetX()+GetSizeX()-1; the
            // first column with a pixel whose three channels all exceed 150 is returned, or -1 if
            // none has one.
            const int x = fromLeft ? widget->GetX() + i : widget->GetX() + widget->GetSizeX() - 1 - i;
            for (int y = widget->GetY(); y < widget->GetY() + widget->GetSizeY(); ++y)
            {
                const Rgb colour = shown.GetRgb(x, y);
                if (std::min({colour.r, colour.g, colour.b}) > 150)
                    return x;
            }
        }
        return -1;
    };
    for (const char* name : {"Speed", "Technique", "TOTAL"})
    {
        SCOPED_TRACE(name);
        const Widget* label = FindText(score, name);
        ASSERT_TRUE(label);
        const int labelRight = inkColumn(label, false);
        ASSERT_GE(labelRight, 0);
        // The first star's ink begins starInkLeft pixels into its square.
        const int firstStar = StarsBeside(score, label)[0]->GetX() + starInkLeft;
        // The gap between the two inks is counted without their own columns: label ink ending at
        // 300 and star ink starting at 315 leaves 14, which must be at least a 36-point space.
        EXPECT_GE(firstStar - labelRight - 1, labels->GetTextWidth(" "));
    }
    const std::vector<const ImageWidget*> speedStars = StarsBeside(score, FindText(score, "Speed"));
    const int turnsLeft = inkColumn(score->GetTurnsText(), true);
    ASSERT_GE(turnsLeft, 0);
    // The same rule on the right, from the last speed star's ink to the first ink of the turns
    // text, measured against a 24-point space.
    EXPECT_GE(turnsLeft - (speedStars.back()->GetX() + starInkRight) - 1, details->GetTextWidth(" "));
}

// The turns, kills and losses a match can reach at most are shown whole
// inside the panel, with the line under them: read from the shown frame,
// where the details are the only light grey on the dark metal.
TEST_F(MissionScoreTest, TheWidestFiguresTheMatchAllowsStayInsideThePanel)
{
    // Turns are set to MAX_TURN, and both kills and losses to MAX_KILLS.
    const GameEvent::MissionOver result(TEAM_ALLIES, 1, 0, 1, MatchBounds::MAX_TURN, MatchBounds::MAX_KILLS,
                                        MatchBounds::MAX_KILLS);
    MissionScore* score = new MissionScore(nullptr, "Test Campaign Mission", result);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(score);
    mDriver.RunFrames(3);
    const Picture shown = Shoot("battle-mission-score-widest-figures");
    // The kills text is checked whole first, so the measurements that follow are of the full
    // figures.
    ASSERT_EQ("(" + std::to_string(MatchBounds::MAX_KILLS) + " kills, " + std::to_string(MatchBounds::MAX_KILLS) +
                  " losses)",
              score->GetKillsText()->GetText());

    // The frame was fitted 30 px out from the rows; its metal border is
    // narrower than that.
    const int panelRight = score->GetX() + score->GetSizeX();
    const ImageWidget* line = nullptr;
    for (const ImageWidget* image : CollectWidgets<ImageWidget>(score))
        if (image->GetImage() == GetImage("data/gui/score_line.png"))
            line = image;
    ASSERT_TRUE(line);
    for (const TextWidget* detail : {score->GetTurnsText(), score->GetKillsText()})
    {
        SCOPED_TRACE(detail->GetText());
        const int right = detail->GetX() + detail->GetSizeX();
        // Each detail's box must end at least 30 px inside the panel's right edge and no further
        // right than the line.
        EXPECT_LE(right, panelRight - 30);
        EXPECT_LE(right, line->GetX() + line->GetSizeX());
        // The last column of the text's ink, up to the screen's edge.
        int inkRight = -1;
        for (int x = detail->GetX(); x < shown.GetWidth(); ++x)
            for (int y = detail->GetY(); y < detail->GetY() + detail->GetSizeY(); ++y)
            {
                const Rgb colour = shown.GetRgb(x, y);
                // Columns at or past the box's right end are scanned but never recorded, so
                // inkRight stays inside the text's own box.
                if (x < right && std::min({colour.r, colour.g, colour.b}) > 150)
                    inkRight = x;
            }
        // Ink found after the box's first column shows that the text was drawn, and ending before
        // panelRight-30 shows that no figure runs into the border.
        EXPECT_GT(inkRight, detail->GetX());
        EXPECT_LT(inkRight, panelRight - 30);
    }
}

TEST_F(MissionScoreTest, OkLeavesTheVictoryBackdropForTheCampaignMapWithTheResult)
{
    // This progress must reach the map unchanged, together with the mission's name and the result.
    CampaignProgress* campaign = MakeCampaign({"Rust"});
    const GameEvent::MissionOver result(TEAM_ALLIES, 2, 1, 3, 7, 4, 2);
    // The pointer is hidden first, so its being visible after 30 frames shows that the panel
    // turned it on.
    Gui::GetSingleton()->ShowMousePointer(false);
    MissionScore* score = new MissionScore(campaign, "Test Campaign Mission", result);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(score);
    mDriver.RunFrames(30);
    EXPECT_TRUE(Gui::GetSingleton()->IsMousePointerVisible());
    ASSERT_TRUE(Gui::GetSingleton()->GetMenuScene());
    // The panel runs over the victory menu scene.
    EXPECT_EQ(MenuScene::SCENE_VICTORY, Gui::GetSingleton()->GetMenuScene()->GetSceneType());
    Picture shown = Shoot("battle-mission-score");
    // A filled star is gold, an empty one is not.
    const std::vector<const ImageWidget*> stars = StarsBeside(score, FindText(score, "Speed"));
    // A speed score of 2 lights two of the three speed stars, so the first must show gold and the
    // third must not.
    ASSERT_EQ(3u, stars.size());
    EXPECT_TRUE(ShowsGold(shown, stars[0]));
    EXPECT_FALSE(ShowsGold(shown, stars[2]));

    int x = 0;
    int y = 0;
    CentreOf(score->GetOkButton(), x, y);
    // No frame is run after the click; the checks below expect the hand-over to be done by then.
    mDriver.ClickAt(x, y);
    EXPECT_FALSE(FindScreen<MissionScore>());
    EXPECT_TRUE(FindScreen<CampaignView>());
    ASSERT_EQ(1, mHandOvers.campaignMaps);
    // The map is handed over without its backdrop shown, and the result carries the total of 3
    // stars and the 7 turns given above.
    EXPECT_FALSE(mHandOvers.backdropShown);
    EXPECT_EQ(campaign, mHandOvers.progress);
    EXPECT_EQ("Test Campaign Mission", mHandOvers.missionName);
    ASSERT_TRUE(mHandOvers.result);
    EXPECT_EQ(3, mHandOvers.result->GetTotalStars());
    EXPECT_EQ(7, mHandOvers.result->GetNumTurns());
}
