#pragma once

class BattlePlay;
class MenuWalks;
class PlayDriver;

// The session's plan: until the time budget runs out, one thing after
// another, each drawn at random: a lesson; a campaign (new, or loaded from
// a save) with a few missions from its map, a saved battle loaded again now
// and then; a versus match (new or loaded, against the computer or
// hotseat); a visit to the settings or the credits. Every one ends back on
// the main menu.
class LongSession
{
public:
    LongSession(PlayDriver& driver, MenuWalks& menus, BattlePlay& battle)
        : mDriver(driver), mMenus(menus), mBattle(battle)
    {
    }

    void Run();

private:
    void Lesson();
    void Campaign();
    void Versus();
    void MenusOnly();
    // Plays the battle on screen; false when the session lost its way.
    bool PlayBattle(const char* kind);

    PlayDriver& mDriver;
    MenuWalks& mMenus;
    BattlePlay& mBattle;
};
