#include "game_view/states/mission_over.h"

#include "audio/audio_sys.h"
#include "frontend/main_menu_screen.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/states/mission_score.h"
#include "game_view/states/screen_hand_over.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <vector>

namespace GameViewStates
{
    MissionOver::MissionOver(GameView* gameView, const GameEvent::MissionOver& result)
        : GameViewState(gameView), mResult(result)
    {
        const Game& game = mGameView->GetGame();
        const std::vector<PopupWidget::Item> items = {PopupWidget::Item("Ok", 0, 0)};
        AddChild(new PopupWidget(GetTitle(game, mResult.GetWinner()), items, this), ADD_AT_END);

        AudioSys* audio = AudioSys::GetSingleton();
        audio->StopMusic();
        // A hotseat match has two winners' chairs at this computer: it always
        // ends with the victory sound.
        const Team winner = mResult.GetWinner();
        if ((winner == TEAM_ALLIES || winner == TEAM_AXIS) && game.GetPlayer(winner)->IsLocalUser())
            audio->PlaySound("data/sounds/victory.wav", false);
        else
            audio->PlayMusic("data/sounds/defeat.wav", false);
    }

    std::string MissionOver::GetTitle(const Game& game, Team winner)
    {
        const bool alliesWon = winner == TEAM_ALLIES;
        if (game.GetCampaignProgress())
            return alliesWon ? "Mission Complete!" : "Mission Failed";
        // An editor match has no mission at all: it ends like any versus
        // match.
        const MissionInfo* mission = game.GetMissionInfo();
        if (mission && !mission->GetTutorialFileName().empty())
            return alliesWon ? "Tutorial Complete!" : "Tutorial Failed";
        return alliesWon ? "Allied Forces Win!" : "Central Army Wins!";
    }

    void MissionOver::OnEnter()
    {
        // A battle may have hidden the pointer (the computer's turn).
        Gui::GetSingleton()->ShowMousePointer(true);
    }

    void MissionOver::OnExit()
    {
    }

    void MissionOver::PopupWidget_ItemActivated(PopupWidget*, int)
    {
        Exit();
    }

    void MissionOver::Exit()
    {
        // The battle screen goes at the top-level group's next update, and
        // the match with it; the campaign's progress is not the match's.
        GameControl control = mGameView->GetGameControl();
        CampaignProgress* progress = control.GetCampaignProgress();
        const MissionInfo* mission = control.GetGame().GetMissionInfo();
        const std::string missionName = mission ? mission->GetName() : std::string();
        const bool tutorial = mission && mission->GetType() == MISSION_TYPE_TUTORIAL;
        GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
        screens->RemoveChild(mGameView, true);

        if (!progress)
        {
            if (tutorial)
                ScreenHandOver::OpenTutorialChooser();
            else
                screens->AddChild(new MainMenuScreen(), ADD_AT_END);
        }
        else if (mResult.GetWinner() != TEAM_ALLIES)
        {
            // The lost mission keeps its earlier record.
            ScreenHandOver::OpenCampaignMap(progress, std::string(), nullptr);
        }
        else
        {
            screens->AddChild(new MissionScore(progress, missionName, mResult), ADD_AT_END);
        }
    }
}
