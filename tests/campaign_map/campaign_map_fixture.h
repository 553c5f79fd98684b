#pragma once

#include "frontend/frontend_fixture.h"

#include <string>

#include <vector>

class CampaignProgress;
class CampaignView;
struct LaidCampaign;
class MissionFlag;
class WrappedTextWidget;

namespace CampaignViewStates
{
    class ChooseMission;
}

// The campaign map on the front-end fixture, whose campaign the tests
// rewrite into three missions with maps, flag places and story keys:
//
//   0 "Border Patrol"  flag (300, 400), open from the start, story
//                      "begin_uk", opens "Harbour Raid"
//   1 "Harbour Raid"   flag (600, 420), opens "Mountain Road"
//   2 "Mountain Road"  flag (800, 200), its map file is missing
//
// Each test starts with an empty save folder.
class CampaignMapTest : public FrontendTest
{
protected:
    static const char* const FIRST;
    static const char* const SECOND;
    static const char* const THIRD;

    static void SetUpTestSuite();
    // Writes the campaign above; with firstOpen false no mission is open
    // from the start; secondMap replaces the second mission's map.
    static void WriteCampaign(bool firstOpen = true, const std::string& secondMap = "");
    // A map left on the screens gives its progress back, as a battle would.
    void TearDown() override;

    // A new campaign of that commander, nothing won.
    static CampaignProgress* NewProgress(const std::string& name = "Ada Byron");
    // The progress with those stars recorded (and the missions they open).
    static CampaignProgress* ProgressWith(int firstStars, int secondStars, const std::string& name = "Ada Byron");

    // The map as the new campaign opens it: choosing, one frame run.
    CampaignView* OpenChoosing(CampaignProgress* progress);
    // The map as the score screen opens it after a win.
    CampaignView* OpenAfterWin(CampaignProgress* progress, const std::string& missionName, int stars);

    CampaignView* View() const;
    CampaignViewStates::ChooseMission* Choosing() const;
    MissionFlag* FlagOf(int index) const;
    // Clicks the middle of the flag.
    void ClickFlag(int index);
    // A press and release of that SDL mouse button, as SDL delivers them.
    void PressButton(int sdlButton, int x, int y);
    // Runs frames until the condition holds; false after `limit` frames.
    template <typename Condition>
    bool FramesUntil(Condition condition, int limit = 400, float dt = 0.05f)
    {
        for (int i = 0; i < limit; ++i)
        {
            if (condition())
                return true;
            Frame(dt);
        }
        return condition();
    }

    // The lines a wrapped text shows, and those it would show for `text`:
    // equal when it shows exactly that text, line feeds included.
    static std::vector<std::string> LinesOf(const WrappedTextWidget* widget);
    static std::vector<std::string> LinesFor(const WrappedTextWidget* widget, const std::string& text,
                                             int width);
    // The lines of the one popup's message (empty without a popup), and
    // those the popup shows for `text`.
    std::vector<std::string> PopupLines() const;
    std::vector<std::string> PopupLinesFor(const std::string& text) const;

    // How many times the sound has started: what the map asked to be heard,
    // which the mixer may already have played out in real time.
    static int TimesStarted(const std::string& sound);

    // The bytes of the save file of the progress; empty when there is none.
    static std::string SavedBytes(const CampaignProgress& progress);
    // The progress file as the game lays it: its header, then the campaign.
    static std::string LaidProgressFile(const LaidCampaign& campaign);
};
