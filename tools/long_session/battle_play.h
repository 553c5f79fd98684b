#pragma once

#include <string>

class GameView;
class PlayDriver;

// Plays the battle on screen as a player would, by real input: units are
// chosen and ordered where the map marks them, units bought at marked
// buildings, cards played from the deck, the pause menu's windows opened
// and closed, the lesson panel paged, dragged and minimised, the unit sheet
// read, the mini map clicked, random clicks and keys now and then, and End
// Turn, after which the computer (or the second person) plays. After some
// turns it leaves: saving first now and then, then quitting through the
// pause menu, unless the mission ends before.
class BattlePlay
{
public:
    enum Outcome
    {
        // Quit through the pause menu.
        QUIT,
        // The mission ended; the screens after it have been passed.
        ENDED,
        // The battle went somewhere the session did not expect; the caller
        // goes back to the main menu.
        LOST
    };

    explicit BattlePlay(PlayDriver& driver) : mDriver(driver) {}

    // kind names the battle in the log ("lesson", "campaign", "versus").
    Outcome Play(const std::string& kind);
    // Whether the last battle played was saved at least once.
    bool SavedLastBattle() const { return mSaved; }
    // Whether a campaign's battle, or a versus match, was ever saved: the
    // load tables cannot be empty then.
    bool SavedCampaign() const { return mSavedCampaign; }
    bool SavedVersus() const { return mSavedVersus; }

private:
    enum Settled
    {
        ORDERS,
        OVER,
        STUCK
    };
    // Runs the battle's own moments (banners, dialogs, the computer's turn,
    // cards received, the end), and closes what an action left open (a
    // window, the pause menu, a unit still chosen), until a person at this
    // computer can give orders, or the battle is over.
    Settled Settle();
    // What happens after the battle screen: the end's popup, the score, the
    // awards on the campaign map, until a screen of the menus or the
    // campaign map asks for the next choice.
    bool PassAfterBattle();

    void GiveOrders(bool campaign, bool lesson);
    void OrderUnit();
    void BuyUnit();
    void PauseWindows();
    void UseDeck();
    void SaveBattle();
    void LessonPanel();
    void UnitSheet();
    void ClickMiniMap();
    void SideBarButtons();
    void Monkey();
    void TurnLessonPage(int by);
    // Ends the turn; false (after a problem) when the turn did not pass.
    bool EndTurn();
    bool Quit();
    bool OpenPauseMenu();
    // Clicks the button that reads so; a problem when there is none.
    bool Choose(const std::string& button);
    // Save in the pause menu; false when the game's rules allow no save
    // now, or (after a problem) when the menu has none to click.
    bool ChooseSave();

    PlayDriver& mDriver;
    bool mSaved = false;
    bool mSavedCampaign = false;
    bool mSavedVersus = false;
    int mSaveNumber = 0;
};
