#include "long_session.h"

#include "battle_play.h"
#include "menu_walks.h"
#include "play_driver.h"

void LongSession::Run()
{
    if (!mMenus.WaitForMainMenu())
        mMenus.BackToMainMenu();
    while (mDriver.TimeLeft())
    {
        const int roll = mDriver.Pick(100);
        if (roll < 25)
            Lesson();
        else if (roll < 65)
            Campaign();
        else if (roll < 93)
            Versus();
        else
            MenusOnly();
        mMenus.BackToMainMenu();
        mDriver.Counts().Count("rounds");
    }
}

// Every step that returns early has told its problem, or stands where its
// rules led (LongSession::Run goes back to the main menu from anywhere).
bool LongSession::PlayBattle(const char* kind)
{
    const BattlePlay::Outcome outcome = mBattle.Play(kind);
    mDriver.Counts().Count(std::string("battles played: ") + kind);
    return outcome != BattlePlay::LOST;
}

void LongSession::Lesson()
{
    if (mMenus.StartLesson())
        PlayBattle("lesson");
}

void LongSession::Campaign()
{
    const bool loaded = mDriver.Chance(35) && mMenus.LoadCampaign(mBattle.SavedCampaign());
    if (!loaded && !mMenus.NewCampaign())
        return;
    const int missions = 1 + mDriver.Pick(3);
    for (int mission = 0; mission < missions; ++mission)
    {
        if (!MenuWalks::InBattle() && !mMenus.StartCampaignMission())
            return;
        if (!PlayBattle("campaign"))
            return;
        // A saved battle is loaded again from the campaign menu now and
        // then, and played on.
        if (mBattle.SavedLastBattle() && mDriver.Chance(60))
        {
            if (MenuWalks::OnCampaignMap() && !mMenus.LeaveCampaign())
                return;
            if (!mMenus.LoadCampaign(true))
                return;
        }
        // A battle quit leads back to the main menu, as a mission lost may:
        // the campaign ends there.
        if (!MenuWalks::InBattle() && !MenuWalks::OnCampaignMap())
            return;
    }
    if (MenuWalks::OnCampaignMap())
        mMenus.LeaveCampaign();
}

void LongSession::Versus()
{
    const bool loaded = mDriver.Chance(30) && mMenus.LoadVersus(mBattle.SavedVersus());
    if (!loaded && !mMenus.NewVersus())
        return;
    if (!PlayBattle("versus"))
        return;
    if (mBattle.SavedLastBattle() && mDriver.Chance(60) && mMenus.BackToMainMenu() && mMenus.LoadVersus(true))
        PlayBattle("versus");
}

void LongSession::MenusOnly()
{
    mMenus.VisitSettingsOrCredits();
}
