/*
 * Implements the campaign map fixture. It writes three mission files into the campaign folder once
 * per suite, builds progress with chosen stars, and opens a CampaignView on the screens. It also
 * finds the view, its state and its flags, sends clicks and raw SDL button events, and reads
 * wrapped and popup text line by line, sound start counts and save bytes. Progress passed to a
 * view is deleted in TearDown only if that view is still on the screens; tests that hand it on to
 * a battle delete it themselves.
 */
#include "campaign_map_fixture.h"

#include "audio/audio_sys.h"
#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "campaign_view/states/choose_mission.h"
#include "files/laid_out.h"
#include "game/campaign_progress.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "support/test_paths.h"

#include <SDL.h>

namespace
{
    // Writes one mission as key=value lines; every mission gets the objective "Take the ridge."
    // and unlocks names the mission its win opens, e.g. startsUnlocked false writes
    // "starts_unlocked=0".
    void WriteMission(const std::string& fileName, int number, const std::string& name, const std::string& map,
                      bool startsUnlocked, int flagX, int flagY, const std::string& story,
                      const std::string& unlocks)
    {
        TestPaths::WriteWholeFile(
            "data/missions/campaign/" + fileName,
            "type=campaign\nmission_number=" + std::to_string(number) + "\nname=" + name +
                "\ndescription=Take the ridge.\nmap=" + map +
                "\nstarts_unlocked=" + (startsUnlocked ? "1" : "0") + "\nflag_x=" + std::to_string(flagX) +
                "\nflag_y=" + std::to_string(flagY) + "\nstory=" + story + "\nunlocks=" + unlocks + "\n");
    }
}

const char* const CampaignMapTest::FIRST = "Border Patrol";
const char* const CampaignMapTest::SECOND = "Harbour Raid";
const char* const CampaignMapTest::THIRD = "Mountain Road";

// Written once for the suite; tests that rewrite the campaign call WriteCampaign() again to put it
// back.
void CampaignMapTest::SetUpTestSuite()
{
    WriteCampaign(true);
}

void CampaignMapTest::WriteCampaign(bool firstOpen, const std::string& secondMap)
{
    // The working folder is the fixture's; its campaign folder is its own.
    WriteMission("a.mis", 1, FIRST, "data/missions/tutorial/01_first_steps.map", firstOpen, 300, 400, "begin_uk",
                 SECOND);
    // An empty secondMap keeps the tutorial map; the third mission's map path names a file the
    // fixture never writes.
    WriteMission("b.mis", 2, SECOND, secondMap.empty() ? "data/missions/tutorial/02_attacking.map" : secondMap,
                 false, 600, 420, "", THIRD);
    WriteMission("c.mis", 3, THIRD, "data/missions/campaign/missing.map", false, 800, 200, "", "");
}

void CampaignMapTest::TearDown()
{
    CampaignView* view = View();
    // Read before the screens are cleared, since View() finds nothing afterwards.
    CampaignProgress* progress = view ? view->GetCampaignProgress() : nullptr;
    Screens()->RemoveAllChildren();
    Frame();
    // Deleted only after the view is removed and a frame has run, so the view is gone before its
    // progress.
    delete progress;
    FrontendTest::TearDown();
}

CampaignProgress* CampaignMapTest::NewProgress(const std::string& name)
{
    return CampaignProgress::StartNew(name);
}

CampaignProgress* CampaignMapTest::ProgressWith(int firstStars, int secondStars, const std::string& name)
{
    CampaignProgress* progress = NewProgress(name);
    // Stars are set by mission name, then DetermineUnlockedMissions opens missions from them:
    // (0,0) gives one flag, (1,0) two, (1,1) all three.
    progress->GetMissionProgress(FIRST)->SetStars(firstStars);
    progress->GetMissionProgress(SECOND)->SetStars(secondStars);
    progress->DetermineUnlockedMissions();
    return progress;
}

CampaignView* CampaignMapTest::OpenChoosing(CampaignProgress* progress)
{
    CampaignView* view = new CampaignView(progress);
    view->ChooseMission();
    // Unlike OpenAfterWin, this goes through Put, after ChooseMission has asked for its state.
    return Put(view);
}

CampaignView* CampaignMapTest::OpenAfterWin(CampaignProgress* progress, const std::string& missionName, int stars)
{
    CampaignView* view = new CampaignView(progress);
    // Added straight to the screens without running a frame.
    view->MissionComplete(missionName, stars);
    Screens()->AddChild(view);
    return view;
}

CampaignView* CampaignMapTest::View() const
{
    return Find<CampaignView>();
}

CampaignViewStates::ChooseMission* CampaignMapTest::Choosing() const
{
    CampaignView* view = View();
    // Null when there is no view, or when the current state is not ChooseMission, as while a
    // switch is still pending.
    return view ? dynamic_cast<CampaignViewStates::ChooseMission*>(view->GetState()) : nullptr;
}

MissionFlag* CampaignMapTest::FlagOf(int index) const
{
    // at throws std::out_of_range for an index past the shown flags.
    return View()->GetMissionFlags().at(index);
}

void CampaignMapTest::ClickFlag(int index)
{
    const Spot spot = CentreOf(FlagOf(index));
    Click(spot.x, spot.y);
}

void CampaignMapTest::PressButton(int sdlButton, int x, int y)
{
    // The pointer is moved first so the view's hovered flag matches the press.
    MouseMove(x, y);
    for (Uint8 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
    {
        // Zeroed so every field not set below is 0; the button's type, state and position are
        // filled in as SDL fills them.
        SDL_Event event = {};
        event.type = type;
        event.button.type = type;
        event.button.button = static_cast<Uint8>(sdlButton);
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.x = static_cast<Uint16>(x);
        event.button.y = static_cast<Uint16>(y);
        Gui::GetSingleton()->ProcessSDLEvent(event);
    }
}

std::vector<std::string> CampaignMapTest::LinesOf(const WrappedTextWidget* widget)
{
    std::vector<std::string> lines;
    for (unsigned i = 0; i < widget->GetChildCount(); ++i)
        lines.push_back(static_cast<const TextWidget*>(widget->GetChild(i))->GetText());
    return lines;
}

std::vector<std::string> CampaignMapTest::LinesFor(const WrappedTextWidget* widget, const std::string& text,
                                                   int width)
{
    std::vector<std::string> lines;
    // Broken with the widget's own font at the given width, so the result equals LinesOf when the
    // widget shows exactly that text.
    WrappedTextWidget::BreakIntoLines(width, text, widget->GetFont(), lines);
    return lines;
}

namespace
{
    // Depth first in child order: the first wrapped text found, directly or inside nested groups,
    // is taken as the message.
    const WrappedTextWidget* FindMessage(const GroupWidget* group)
    {
        for (unsigned i = 0; i < group->GetChildCount(); ++i)
        {
            const Widget* child = group->GetChild(i);
            if (const WrappedTextWidget* message = dynamic_cast<const WrappedTextWidget*>(child))
                return message;
            if (const GroupWidget* inner = dynamic_cast<const GroupWidget*>(child))
            {
                if (const WrappedTextWidget* message = FindMessage(inner))
                    return message;
            }
        }
        return nullptr;
    }

    // The popup wraps its message for two thirds of the screen.
    const int POPUP_TEXT_WIDTH = 1024 * 2 / 3;
}

std::vector<std::string> CampaignMapTest::PopupLines() const
{
    const PopupWidget* popup = Find<PopupWidget>();
    const WrappedTextWidget* message = popup ? FindMessage(popup) : nullptr;
    return message ? LinesOf(message) : std::vector<std::string>();
}

std::vector<std::string> CampaignMapTest::PopupLinesFor(const std::string& text) const
{
    const PopupWidget* popup = Find<PopupWidget>();
    const WrappedTextWidget* message = popup ? FindMessage(popup) : nullptr;
    // Without a popup this gives "(no popup)" rather than an empty list, so a comparison with
    // PopupLines fails instead of matching two empty lists.
    return message ? LinesFor(message, text, POPUP_TEXT_WIDTH) : std::vector<std::string>{"(no popup)"};
}

int CampaignMapTest::TimesStarted(const std::string& sound)
{
    return AudioSys::GetSingleton()->GetTimesStarted(sound);
}

std::string CampaignMapTest::SavedBytes(const CampaignProgress& progress)
{
    return TestPaths::ReadWholeFile(progress.GetFileName());
}

std::string CampaignMapTest::LaidProgressFile(const LaidCampaign& campaign)
{
    Words words;
    // Laid the same way as a save: header words first, then the campaign, returned as bytes.
    LaySaveHeader(words, campaign.mPlayerName, "", "campaign", true, false);
    LayCampaign(words, campaign);
    return words.Bytes();
}
