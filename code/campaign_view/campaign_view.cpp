#include "campaign_view/campaign_view.h"

#include "frontend/main_menu_screen.h"
#include "game/campaign_progress.h"
#include "gui/gui.h"

CampaignView::CampaignView(CampaignProgress* progress)
    : GroupWidget(0, 0), mProgress(progress), mMissionChoiceAsked(false)
{
}

void CampaignView::Update(float dt)
{
    GroupWidget::Update(dt);
    Quit();
}

void CampaignView::ChooseMission()
{
    mMissionChoiceAsked = true;
}

void CampaignView::Quit()
{
    delete mProgress;
    mProgress = nullptr;
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    screens->RemoveAllChildren();
    screens->AddChild(new MainMenuScreen(), ADD_AT_END);
}
