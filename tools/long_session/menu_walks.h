#pragma once

#include <string>

class PlayDriver;

// The ways through the menus that a long session takes between battles, by
// real input on what the screens show: from the main menu to a lesson, a
// new or loaded campaign, a mission from the campaign map, a new or loaded
// versus match, the settings and the credits; and back to the main menu
// from wherever a step went astray. Each way returns true once it stands
// where it promises, false (after PlayDriver::Problem) when it did not get
// there.
class MenuWalks
{
public:
    explicit MenuWalks(PlayDriver& driver) : mDriver(driver) {}

    // The splash screen gives way to the main menu by itself.
    bool WaitForMainMenu();
    // From anywhere: answers popups, leaves battles and the campaign map by
    // their own menus, and as a last resort takes the screens down and puts
    // up a new main menu, which no player can do (LostItsWay).
    bool BackToMainMenu();
    // Whether the session has put up a main menu by hand: what it played
    // after that is not what the game can reach.
    bool LostItsWay() const { return mLostItsWay; }

    // Main menu -> Tutorial -> a lesson chosen at random -> Start: true once
    // the battle screen is up.
    bool StartLesson();
    // Main menu -> Campaign -> New Campaign -> a commander's name -> the
    // campaign map, choosing a mission. The name that opens every mission
    // is taken most of the time.
    bool NewCampaign();
    // Main menu -> Campaign -> Load Campaign -> a save chosen at random
    // (progress or a battle): true on the campaign map or in a battle.
    // `saved` tells that the session has saved a campaign before: the
    // table cannot be empty then.
    bool LoadCampaign(bool saved);
    // On the campaign map: a flag chosen at random, some cards ticked or
    // unticked in its briefing, Start Mission: true once the battle is up.
    bool StartCampaignMission();
    // Escape on the campaign map and "Yes": back to the main menu.
    bool LeaveCampaign();
    // Main menu -> Versus -> New Versus -> a map, a side, the computer or a
    // second person at this computer, fog or not -> Start.
    bool NewVersus();
    // Main menu -> Versus -> Load Versus -> a save chosen at random; `saved`
    // as for LoadCampaign.
    bool LoadVersus(bool saved);
    // Main menu -> Settings (a slider moved, a difficulty chosen) -> Close,
    // or -> Credits -> back.
    bool VisitSettingsOrCredits();

    // Where the session stands.
    static bool OnMainMenu();
    static bool OnCampaignMap();
    static bool InBattle();

private:
    bool FromMainMenu(const std::string& item);
    // Waits for the screen of that type and lets it settle; the problem is
    // logged when it does not come.
    template <typename T>
    bool Opened(const std::string& problem);
    bool ChooseMenuItem(const std::string& item);
    // Clicks one of the load table's rows that holds a save; false when
    // the table is empty (after closing it), a problem when something was
    // saved before.
    bool LoadFromTable(const std::string& what, bool saved);
    bool WaitForBattleOrCampaign(const std::string& what);

    PlayDriver& mDriver;
    bool mLostItsWay = false;
};
