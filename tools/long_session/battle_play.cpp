/*
 * Plays one battle of a long automated session through the game's own screens, with every input,
 * frame step, log line, count and problem passing through mDriver. Play runs a random number of
 * turns and calls Settle before and after everything it does: Settle answers whatever passing
 * moment the view is in (popups, dialogs, cards, the turn banner, windows) until the local side
 * can take orders, the battle ends, or too many frames go by. GiveOrders then picks weighted
 * random actions, such as ordering or buying units, reading sheets, the side bar, the lesson
 * panel, the deck, the pause menu's windows or random input, and settles again after each one. The
 * helpers at the top read the view's current state and the map's action marks to find tiles a
 * click can reach. SaveBattle records in mSaved, mSavedCampaign and mSavedVersus what was saved,
 * and it numbers the saves' titles with mSaveNumber.
 */
#include "battle_play.h"

#include "menu_walks.h"
#include "play_driver.h"

#include "campaign_view/campaign_view.h"
#include "frontend/choose_versus_map_screen.h"
#include "frontend/save_load_widget.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game/unit.h"
#include "game_view/camera.h"
#include "game_view/chat_window.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/buy_unit.h"
#include "game_view/states/card_played.h"
#include "game_view/states/card_received.h"
#include "game_view/states/confirm_merge.h"
#include "game_view/states/dialog.h"
#include "game_view/states/intel_screen.h"
#include "game_view/states/mission_over.h"
#include "game_view/states/mission_score.h"
#include "game_view/states/pause_menu.h"
#include "game_view/states/save_in_game.h"
#include "game_view/states/show_unit_info.h"
#include "game_view/states/turn_in_progress.h"
#include "game_view/states/turn_start.h"
#include "game_view/states/unit_selected.h"
#include "game_view/states/view_deck.h"
#include "game_view/tutorial_widget.h"
#include "gui/gui.h"
#include "gui/widgets/button_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/horizontal_slider_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/vertical_scroll_bar_widget.h"
#include "support/screen/widget_search.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <vector>

namespace
{
    // The computer's turn on the largest maps, at the fastest game speed,
    // takes a few thousand frames; a battle that stands still for this many
    // has lost its way.
    const int SETTLE_FRAMES = 20000;
    // Frames allowed for one input to change the view's state; WaitForCamera, OrderTaken, EndTurn
    // and the wait after a mission's end all use this limit.
    const int STATE_FRAMES = 300;
    // Frames over which a match's queued events are all shown.
    const int STEADY_FRAMES = 3;
    // Clicks on the board keep off the edges, which scroll it.
    const int EDGE = 28;
    // Width of the screen in pixels; board clicks stay between EDGE and SCREEN_X - EDGE, so x runs
    // from 28 to 995.
    const int SCREEN_X = 1024;

    // Keys that Monkey presses at random, named the way the driver's Key takes them.
    const std::vector<std::string> MONKEY_KEYS = {"Escape", "Return", "space", "Tab", "g", "Up", "Down",
                                                  "Left", "Right", "F1", "m", "1", "BackSpace"};

    // The game view on screen, or null when no battle is shown; every helper below goes through
    // this.
    GameView* View()
    {
        return FindScreen<GameView>();
    }

    // The current state as an S, or null when there is no view, when another state is queued to
    // replace it, or when it is of another class. Checking the queue keeps callers from acting on
    // a state that is about to leave.
    template <typename S>
    S* StateIs()
    {
        GameView* view = View();
        return view && !view->IsStateQueued() ? dynamic_cast<S*>(view->GetState()) : nullptr;
    }

    // A readable class name of the current state for logs and problems; "none" without a view or
    // state.
    std::string StateName()
    {
        GameView* view = View();
        if (!view || !view->GetState())
            return "none";
        const GameViewState& state = *view->GetState();
        // __cxa_demangle allocates its result with malloc, so the unique_ptr frees it with
        // std::free. A nonzero status or a null result falls back to the mangled name.
        const char* mangled = typeid(state).name();
        int status = 0;
        std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                      std::free);
        return status == 0 && name ? name.get() : mangled;
    }

    // Settle's goal: true only when every one of these holds: there is a view with nothing queued,
    // the screen wipe is done, no popup is up, the state is TurnInProgress, the side at its turn
    // is the local user, the side bar is fully shown and End Turn is enabled.
    bool ReadyForOrders()
    {
        GameView* view = View();
        if (!view || view->IsStateQueued() || !view->IsWipeComplete() || FindPopup())
            return false;
        if (!dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()))
            return false;
        if (!view->GetGame().IsCurrentTeamLocalUser())
            return false;
        const SideBarWidget* bar = view->GetSideBarWidget();
        return bar->IsTotallyVisible() && !bar->GetEndTurnButton()->IsDisabled();
    }

    // The lesson panel while it is shown; null otherwise.
    TutorialWidget* LessonPanelShown()
    {
        GameView* view = View();
        TutorialWidget* panel = view ? view->GetTutorialWidget() : nullptr;
        return panel && panel->IsVisible() ? panel : nullptr;
    }

    // Hit test with an 8-pixel margin on each side: a widget at x 100 and 50 wide covers x 92 to
    // 157. A null widget contains nothing.
    bool Inside(const Widget* widget, int x, int y)
    {
        return widget && x >= widget->GetX() - 8 && x < widget->GetX() + widget->GetSizeX() + 8 &&
               y >= widget->GetY() - 8 && y < widget->GetY() + widget->GetSizeY() + 8;
    }

    // The screen centre of a marked tile and the mark it had when it was read. OrderTaken compares
    // the mark again to tell a refused order from marks that were drawn anew.
    struct Marked
    {
        int x;
        int y;
        MapView::ActionIndicator kind;
    };

    // Waits until the camera stands still. A glide (to a unit chosen, after
    // a walk or the computer's last move) carries every tile along, and a
    // click aimed at a tile on its way lands on another.
    void WaitForCamera(PlayDriver& driver)
    {
        // last is only set on the first frame; from the second frame on, the camera counts as
        // still when it is at its destination and has not moved since the frame before.
        Vector3 last;
        bool first = true;
        driver.FramesUntil(
            [&last, &first] {
                const GameView* view = View();
                // With no view there is nothing left to wait for, so the wait ends.
                if (!view)
                    return true;
                const Camera* camera = view->GetCamera();
                const Vector3 now = camera->GetPosition();
                const bool still = !first && camera->IsAtDest() && now.GetX() == last.GetX() &&
                                   now.GetY() == last.GetY() && now.GetZ() == last.GetZ();
                last = now;
                first = false;
                return still;
            },
            STATE_FRAMES);
    }

    // The tiles the map marks with those kinds, where a click reaches them
    // once the camera stands still: on the screen, above the side bar, off
    // the lesson panel and the chat.
    std::vector<Marked> MarkedTiles(PlayDriver& driver, const std::vector<MapView::ActionIndicator>& kinds)
    {
        WaitForCamera(driver);
        std::vector<Marked> found;
        GameView* view = View();
        if (!view)
            return found;
        const Map* map = view->GetGame().GetMap();
        const MapView* mapView = view->GetMapView();
        // Lowest y a click may take: the top of the part of the map the side bar covers, capped at
        // 768, less 16. With the cover's top at 700, tile centres at y 684 or lower are skipped.
        const int bottom = std::min(view->GetSideBarWidget()->GetMapCoverTop(), 768) - 16;
        const TutorialWidget* lesson = view->GetTutorialWidget();
        const ChatWindow* chat = view->GetChatWindow();
        // Rows are scanned top to bottom and each row left to right, so found is in that order,
        // and its front is the topmost and then leftmost reachable tile.
        for (int tileY = 0; tileY < map->GetTileCountY(); ++tileY)
        {
            for (int tileX = 0; tileX < map->GetTileCountX(); ++tileX)
            {
                const MapView::ActionIndicator kind = mapView->GetActionIndicator(tileX, tileY);
                if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                    continue;
                int x = 0;
                int y = 0;
                mapView->GetTileCenterScreenCoords(tileX, tileY, x, y);
                // For example, x 20 is skipped as under 28, and x 996 as not under 996.
                if (x < EDGE || x >= SCREEN_X - EDGE || y < EDGE || y >= bottom)
                    continue;
                if (lesson && lesson->IsVisible() && Inside(lesson, x, y))
                    continue;
                if (chat && chat->IsVisible() && Inside(chat, x, y))
                    continue;
                found.push_back(Marked{x, y, kind});
            }
        }
        return found;
    }

    // Plural word for counts and problems; attack and battle marks share "attacks".
    const char* KindName(MapView::ActionIndicator kind)
    {
        switch (kind)
        {
        case MapView::ACTION_INDICATOR_MOVE:
            return "moves";
        case MapView::ACTION_INDICATOR_ATTACK:
        case MapView::ACTION_INDICATOR_BATTLE:
            return "attacks";
        case MapView::ACTION_INDICATOR_WAIT:
            return "waits";
        case MapView::ACTION_INDICATOR_MERGE:
            return "merges";
        case MapView::ACTION_INDICATOR_LOAD:
            return "boardings";
        case MapView::ACTION_INDICATOR_UNLOAD:
            return "unloadings";
        default:
            return "other orders";
        }
    }

    // Relative odds of each marked tile in OrderUnit's pick. With two moves and one attack on
    // screen the total is 16, and the attack is taken with 8 chances in 16.
    int KindWeight(MapView::ActionIndicator kind)
    {
        switch (kind)
        {
        case MapView::ACTION_INDICATOR_ATTACK:
        case MapView::ACTION_INDICATOR_BATTLE:
            return 8;
        case MapView::ACTION_INDICATOR_MOVE:
            return 4;
        case MapView::ACTION_INDICATOR_UNLOAD:
            return 3;
        case MapView::ACTION_INDICATOR_MERGE:
        case MapView::ACTION_INDICATOR_LOAD:
            return 2;
        default:
            return 1;
        }
    }

    // Whether a unit of the side at its turn may still take orders.
    bool HasUnusedUnit()
    {
        // Only units of the current side count, and only when they are not in a transport and not
        // done for the turn.
        const Game& game = View()->GetGame();
        for (int i = 0; i < game.GetUnitCount(); ++i)
        {
            const Unit* unit = game.GetUnitByIndex(i);
            if (unit->GetTeam() == game.GetCurrentTeam() && !unit->IsInTransport() && !unit->IsDoneTurn())
                return true;
        }
        return false;
    }

    // Waits until an order given by a click on a marked tile is taken;
    // false when it was not (a problem, unless the match no longer took
    // the order and the marks were made anew).
    bool OrderTaken(PlayDriver& driver, const GameViewState* before, const Marked& order)
    {
        // An order leaves the state it was given in: for the walk, the
        // battle, the question of a merge, or the turn. Only a move that
        // the match would no longer take is not given: the marks are made
        // anew then.
        const bool taken = driver.FramesUntil(
            [before] {
                GameView* view = View();
                // The state is compared by pointer, so a new state object counts as a change even
                // when its class is the same.
                return !view || FindPopup() || view->IsStateQueued() || view->GetState() != before;
            },
            STATE_FRAMES);
        if (taken)
            return true;
        int tileX = 0;
        int tileY = 0;
        const MapView* mapView = View()->GetMapView();
        // When nothing changed, the tile under the click is read again. A different mark there
        // means the marks were redrawn and the order no longer stood, which is counted and not
        // reported. The same mark, or no tile under the click, is a problem.
        if (mapView->Pick(order.x, order.y, tileX, tileY) && mapView->GetActionIndicator(tileX, tileY) != order.kind)
        {
            driver.Counts().Count("orders refused and marked anew");
            return false;
        }
        driver.Problem(std::string("an order (") + KindName(order.kind) + ") at " + std::to_string(order.x) + "," +
                       std::to_string(order.y) + " was not taken: still " + StateName());
        return false;
    }
}

// Steps the battle until orders can be given (ORDERS), the battle screen is gone (OVER), or
// SETTLE_FRAMES frames pass without either (STUCK). Each round handles one moment and then
// measures the frames it used.
BattlePlay::Settled BattlePlay::Settle()
{
    // What a round does here is not checked by itself: whatever still
    // stands is tried again the next round, and a moment that never passes
    // is the problem told at the end.
    int spent = 0;
    // Key for the turn and the side at it: turn 3 gives 6 for team 0 and 7 for team 1. A new key
    // counts one computer turn when the side at it is a CPU player.
    int lastTurn = -1;
    while (spent < SETTLE_FRAMES)
    {
        // Asked first in each round, so a battle that ends between rounds returns OVER before the
        // view is read below.
        if (!MenuWalks::InBattle())
            return OVER;
        if (ReadyForOrders())
        {
            // The banner of a new turn hands the screen to the turn a frame
            // before the turn's first events (the repairs) take it again:
            // the screen is ready once it stays so.
            mDriver.Frames(STEADY_FRAMES);
            if (ReadyForOrders())
                return ORDERS;
            // A screen that is ready and then not ready again is charged only the steady frames,
            // and the loop starts over.
            spent += STEADY_FRAMES;
            continue;
        }
        GameView* view = View();
        const Game& game = view->GetGame();
        const int turn = game.GetCurrentTurnNumber() * 2 + static_cast<int>(game.GetCurrentTeam());
        if (turn != lastTurn)
        {
            lastTurn = turn;
            const Player* player = game.GetPlayer(game.GetCurrentTeam());
            if (player && player->GetType() == Player::TYPE_CPU)
                mDriver.Counts().Count("turns played by the computer (seen)");
        }
        // The frames a round uses are measured from the driver's frame count, because the handlers
        // below step different numbers of frames.
        const int before = static_cast<int>(mDriver.GetFrameCount());
        if (mDriver.Popup())
        {
            // The end of a mission comes as a popup in the MissionOver state: it is logged,
            // answered Ok, and the battle is waited out for up to STATE_FRAMES frames.
            if (StateIs<GameViewStates::MissionOver>())
            {
                mDriver.Log("mission over: " + mDriver.PopupText());
                mDriver.Counts().Count("battles ended by their mission");
                mDriver.Frames(10);
                if (!mDriver.AnswerPopup("Ok"))
                {
                    mDriver.Problem("the mission's end told \"" + mDriver.PopupText() + "\" with no Ok");
                    return STUCK;
                }
                // The screens after the battle are PassAfterBattle's,
                // which tells when they do not come.
                mDriver.FramesUntil([] { return !MenuWalks::InBattle(); }, STATE_FRAMES);
                return OVER;
            }
            // The merge question is answered Yes half the time. Every other popup is answered No,
            // then Ok, and with neither, its first visible button is clicked.
            if (StateIs<GameViewStates::ConfirmMerge>() && mDriver.Chance(50))
                mDriver.AnswerPopup("Yes");
            else if (!mDriver.AnswerPopup("No") && !mDriver.AnswerPopup("Ok"))
            {
                std::vector<const ButtonWidget*> answers = mDriver.VisibleButtons(mDriver.Popup());
                if (!answers.empty())
                    mDriver.ClickWidget(answers.front());
            }
        }
        else if (GameViewStates::Dialog* dialog = StateIs<GameViewStates::Dialog>())
        {
            // Only a dialog that is typing or has shown its whole page takes input: 15 in 100
            // rounds skip it with Escape or space, the rest click the screen. In any other mode
            // the dialog is just given 3 frames.
            if (dialog->GetMode() == GameViewStates::Dialog::MODE_TYPING ||
                dialog->GetMode() == GameViewStates::Dialog::MODE_PAGE_COMPLETE)
            {
                if (mDriver.Chance(15))
                {
                    mDriver.Key(mDriver.Chance(50) ? "Escape" : "space");
                    mDriver.Counts().Count("dialogs skipped");
                }
                else
                {
                    mDriver.Click(512, 300);
                    mDriver.Counts().Count("dialog clicks");
                }
            }
            mDriver.Frames(3);
        }
        else if (StateIs<GameViewStates::CardReceived>())
        {
            mDriver.Frames(20);
            mDriver.Click(512, 300);
            mDriver.Counts().Count("cards received");
        }
        else if (StateIs<GameViewStates::CardPlayed>())
        {
            mDriver.Frames(10);
            mDriver.ClickButton("Ok");
        }
        else if (StateIs<GameViewStates::TurnStart>())
        {
            mDriver.Frames(20);
            // Asked again after 20 frames because the banner may have left on its own; space is
            // pressed one time in four.
            if (StateIs<GameViewStates::TurnStart>() && mDriver.Chance(25))
                mDriver.Key("space");
        }
        else if (StateIs<GameViewStates::PauseMenu>())
        {
            if (!mDriver.ClickButton("Continue"))
                mDriver.Key("Escape");
        }
        else if (StateIs<GameViewStates::UnitSelected>())
        {
            // A unit left selected waits where it stands, or is let go.
            std::vector<Marked> waits = MarkedTiles(mDriver, {MapView::ACTION_INDICATOR_WAIT});
            if (!waits.empty() && mDriver.Chance(70))
                mDriver.Click(waits.front().x, waits.front().y);
            else
                mDriver.Key("Escape");
            mDriver.Frames(10);
        }
        else if (view->GetState() && view->GetState()->IsWindow() && !StateIs<GameViewStates::MissionOver>() &&
                 game.IsCurrentTeamLocalUser())
        {
            if (!mDriver.ClickButton("Close") && !mDriver.ClickButton("Cancel"))
                mDriver.Key("Escape");
            mDriver.Frames(5);
        }
        else
            mDriver.Frames(4);
        // Logs once each time the total crosses a multiple of 3000: with spent at 2990 and now at
        // 3004, 2990 / 3000 is 0 and 3004 / 3000 is 1.
        const int now = spent + static_cast<int>(mDriver.GetFrameCount()) - before;
        if (now / 3000 != spent / 3000)
            mDriver.Log("still waiting for orders in " + StateName());
        spent = now;
    }
    // Reached only after SETTLE_FRAMES frames with the battle neither ready nor over.
    mDriver.Problem("the battle stood still in " + StateName());
    return STUCK;
}

// Clicks through the screens after a battle for up to 6000 frames, until the campaign map, the
// main menu or the versus map choice shows. The actions happen inside the check, so each frame
// both tests and answers: popups get Ok or else Yes, the mission score gets Ok after 30 frames,
// and the campaign view gets Ok.
bool BattlePlay::PassAfterBattle()
{
    const bool passed = mDriver.FramesUntil(
        [this] {
            if (MenuWalks::OnCampaignMap() || MenuWalks::OnMainMenu() || FindScreen<ChooseVersusMapScreen>())
                return true;
            if (mDriver.Popup())
            {
                if (!mDriver.AnswerPopup("Ok"))
                    mDriver.AnswerPopup("Yes");
            }
            else if (FindScreen<MissionScore>())
            {
                mDriver.Frames(30);
                mDriver.ClickButton("Ok");
            }
            else if (FindScreen<CampaignView>())
                mDriver.ClickButton("Ok");
            return false;
        },
        6000);
    if (!passed)
        mDriver.Problem("the screens after the battle did not lead back to a choice");
    return passed;
}

// Clicks the button with this text; a missing button is reported with the state it was looked for
// in.
bool BattlePlay::Choose(const std::string& button)
{
    if (mDriver.ClickButton(button))
        return true;
    mDriver.Problem("no \"" + button + "\" to click in " + StateName());
    return false;
}

// Picks Save in the open pause menu. A disabled Save is counted when the game's CanSave agrees and
// reported when it does not. Otherwise, even when no Save button was found, Choose clicks it or
// reports it missing.
bool BattlePlay::ChooseSave()
{
    const GameViewStates::PauseMenu* pause = StateIs<GameViewStates::PauseMenu>();
    const ButtonWidget* save = nullptr;
    if (pause)
        for (const ButtonWidget* item : CollectWidgets<ButtonWidget>(pause->GetMenu()))
            if (PlayDriver::ButtonText(item) == "Save")
                save = item;
    if (save && save->IsDisabled())
    {
        // The game's rules allow a save only between the events of a
        // person's turn; the menu asks them as it opens, with the game
        // paused, so they still hold.
        if (!View()->GetGame().CanSave())
        {
            mDriver.Counts().Count("saves not allowed by the game");
            return false;
        }
        mDriver.Problem("the pause menu's Save is disabled though the game can save");
        return false;
    }
    return Choose("Save");
}

// Plays 1 to 3 turns of a lesson, or 1 to 5 otherwise, since Pick(n) gives 0 to n - 1. The last
// turn is never ended: the battle is left by Quit unless it is over by then.
BattlePlay::Outcome BattlePlay::Play(const std::string& kind)
{
    mSaved = false;
    const bool lesson = kind == "lesson";
    const bool campaign = kind == "campaign";
    const int turns = 1 + mDriver.Pick(lesson ? 3 : 5);
    // A battle ends with the session's time, too.
    for (int turn = 0; turn < turns && mDriver.TimeLeft(); ++turn)
    {
        // Orders are given only when Settle reaches ORDERS, and Settle runs again afterwards, so
        // the checks below see the state the orders left.
        Settled settled = Settle();
        if (settled == ORDERS)
        {
            GiveOrders(campaign, lesson);
            settled = Settle();
        }
        // Saves one time in seven or so, and 45 times in 100 on the last turn, but never in a
        // lesson. Settle runs again afterwards because the pause menu may still be open.
        if (settled == ORDERS && !lesson && mDriver.Chance(turn + 1 == turns ? 45 : 15))
        {
            if (OpenPauseMenu() && ChooseSave())
            {
                SaveBattle();
                mDriver.Counts().Count("pause windows: Save");
            }
            settled = Settle();
        }
        if (settled == OVER)
            return PassAfterBattle() ? ENDED : LOST;
        if (settled == STUCK)
            return LOST;
        // A false EndTurn means the battle stood still, or that the turn did not pass.
        if (turn + 1 < turns && !EndTurn())
            return LOST;
    }
    if (Settle() == OVER)
        return PassAfterBattle() ? ENDED : LOST;
    return Quit() ? QUIT : LOST;
}

void BattlePlay::GiveOrders(bool campaign, bool lesson)
{
    // Between 2 and 10 actions, each one followed by a Settle that stops the loop when the battle
    // is no longer ready.
    const int actions = 2 + mDriver.Pick(9);
    for (int i = 0; i < actions; ++i)
    {
        struct Choice
        {
            int weight;
            void (BattlePlay::*act)();
        };
        // Without a lesson and in a campaign the listed weights add up to 80: rolls 0 to 39 order
        // a unit, 40 to 53 buy one, 54 to 59 read a unit sheet, 60 to 71 go to the mini map, the
        // side bar and random input, 72 to 79 use the deck, and 80 to 87 open the pause windows.
        const Choice choices[] = {
            {40, &BattlePlay::OrderUnit},      {14, &BattlePlay::BuyUnit},    {6, &BattlePlay::UnitSheet},
            {4, &BattlePlay::ClickMiniMap},    {4, &BattlePlay::SideBarButtons}, {4, &BattlePlay::Monkey},
            {lesson ? 14 : 0, &BattlePlay::LessonPanel},
            {campaign ? 8 : 0, &BattlePlay::UseDeck},
        };
        // The 8 this starts from is the weight of PauseWindows, which the table does not hold; it
        // runs when the roll passes every row.
        int total = 8;
        for (const Choice& choice : choices)
            total += choice.weight;
        int roll = mDriver.Pick(total);
        bool done = false;
        for (const Choice& choice : choices)
        {
            if (roll < choice.weight)
            {
                (this->*choice.act)();
                done = true;
                break;
            }
            roll -= choice.weight;
        }
        if (!done)
            PauseWindows();
        if (Settle() != ORDERS)
            return;
    }
}

// Chooses a unit, by clicking one marked for choosing or by Next Unit when none is on screen, and
// then gives it up to three orders picked by KindWeight.
void BattlePlay::OrderUnit()
{
    std::vector<Marked> units = MarkedTiles(mDriver, {MapView::ACTION_INDICATOR_SELECT});
    std::string which;
    if (units.empty())
    {
        // Next Unit brings a unit into view and chooses it; with every unit
        // of the side done, it chooses none, as it should.
        if (!HasUnusedUnit())
            return;
        const ImageButtonWidget* next = View()->GetSideBarWidget()->GetNextUnitButton();
        if (next->IsDisabled())
        {
            mDriver.Problem("Next Unit is disabled while a unit of the side has orders to take");
            return;
        }
        mDriver.ClickWidget(next);
        which = "Next Unit";
    }
    else
    {
        // Each reachable unit is equally likely.
        const Marked& unit = units[mDriver.Pick(static_cast<int>(units.size()))];
        mDriver.Click(unit.x, unit.y);
        which = "a click on a unit marked to be chosen, at " + std::to_string(unit.x) + "," + std::to_string(unit.y);
    }
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::UnitSelected>() != nullptr; }, 60))
    {
        mDriver.Problem(which + " chose no unit, but led to " + StateName());
        return;
    }
    mDriver.Counts().Count("units chosen");
    const std::vector<MapView::ActionIndicator> orders = {
        MapView::ACTION_INDICATOR_MOVE,  MapView::ACTION_INDICATOR_ATTACK, MapView::ACTION_INDICATOR_BATTLE,
        MapView::ACTION_INDICATOR_WAIT,  MapView::ACTION_INDICATOR_MERGE,  MapView::ACTION_INDICATOR_LOAD,
        MapView::ACTION_INDICATOR_UNLOAD};
    // Stops as soon as the unit is no longer selected, since an order that ends its turn lets it
    // go.
    for (int step = 0; step < 3 && StateIs<GameViewStates::UnitSelected>(); ++step)
    {
        // Its orders may all lie off the screen: the unit stays chosen,
        // and Settle lets it go.
        std::vector<Marked> targets = MarkedTiles(mDriver, orders);
        if (targets.empty())
            return;
        int total = 0;
        for (const Marked& target : targets)
            total += KindWeight(target.kind);
        // Walks the targets, taking off each weight until the roll falls inside one: with weights
        // 4, 4 and 8 and a roll of 9, the third is chosen. The roll is always under the total, so
        // the fallback to the first target is never used.
        int roll = mDriver.Pick(total);
        const Marked* chosen = &targets.front();
        for (const Marked& target : targets)
        {
            if (roll < KindWeight(target.kind))
            {
                chosen = &target;
                break;
            }
            roll -= KindWeight(target.kind);
        }
        // Taken before the click so OrderTaken can tell a new state from this one.
        const GameViewState* before = View()->GetState();
        if (!mDriver.Click(chosen->x, chosen->y))
            return;
        mDriver.Counts().Count(std::string("orders: ") + KindName(chosen->kind));
        if (!OrderTaken(mDriver, before, *chosen))
            return;
        // The walk, the battle and what they lead to play out; a moment
        // they lead to (a lesson's dialog, a card received, a capture) is
        // Settle's.
        mDriver.FramesUntil(
            [] {
                GameView* view = View();
                return !view || FindPopup() ||
                       (!view->IsStateQueued() && (dynamic_cast<GameViewStates::TurnInProgress*>(view->GetState()) ||
                                                   dynamic_cast<GameViewStates::UnitSelected*>(view->GetState())));
            },
            900);
        mDriver.Frames(30);
    }
}

// Opens the buy window on a reachable building and then buys, or cancels, a unit.
void BattlePlay::BuyUnit()
{
    std::vector<Marked> buildings = MarkedTiles(mDriver, {MapView::ACTION_INDICATOR_BUY});
    if (buildings.empty())
        return;
    const Marked& building = buildings[mDriver.Pick(static_cast<int>(buildings.size()))];
    if (!mDriver.Click(building.x, building.y))
        return;
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::BuyUnit>() != nullptr; }, 60))
    {
        mDriver.Problem("a click on a building marked for buying, at " + std::to_string(building.x) + "," +
                        std::to_string(building.y) + ", opened no buy window, but " + StateName());
        return;
    }
    mDriver.Frames(5);
    mDriver.Counts().Count("buy windows opened");
    // Each row's index is kept in all, and rows not disabled are kept in affordable as well.
    const std::vector<GameViewStates::BuyUnit::RowWidgets>& rows = StateIs<GameViewStates::BuyUnit>()->GetRows();
    std::vector<unsigned long> all;
    std::vector<unsigned long> affordable;
    for (unsigned long row = 0; row < rows.size(); ++row)
    {
        all.push_back(row);
        if (!rows[row].mDisabled)
            affordable.push_back(row);
    }
    if (all.empty())
    {
        mDriver.Problem("the buy window offers no unit");
        return;
    }
    // Picks among affordable rows 85 times in 100 when there are any; otherwise among all rows,
    // disabled ones included, so a disabled row is clicked too.
    const std::vector<unsigned long>& from = !affordable.empty() && mDriver.Chance(85) ? affordable : all;
    const unsigned long row = from[mDriver.Pick(static_cast<int>(from.size()))];
    const bool disabled = rows[row].mDisabled;
    if (!mDriver.ClickWidget(rows[row].mRow))
        return;
    mDriver.Frames(3);
    const GameViewStates::BuyUnit* window = StateIs<GameViewStates::BuyUnit>();
    // The row must be chosen within 3 frames, and the window must still be open.
    if (!window || window->GetChosenRow() != row)
    {
        mDriver.Problem("a click on row " + std::to_string(row) + " of the buy window did not choose it");
        return;
    }
    // A unit the side cannot buy there leaves Buy disabled.
    if (!disabled && mDriver.Chance(85))
    {
        // The unit count before Buy; the buy counts as done once it grows within 60 frames.
        const int units = View()->GetGame().GetUnitCount();
        if (!Choose("Buy"))
            return;
        if (!mDriver.FramesUntil([units] { return View() && View()->GetGame().GetUnitCount() > units; }, 60))
            mDriver.Problem("Buy in the buy window put no unit on the map");
        else
            mDriver.Counts().Count("units bought");
        return;
    }
    // Reached with a disabled row, or one time in seven or so with an enabled one.
    if (!mDriver.ClickButton("Cancel"))
        mDriver.Key("Escape");
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::BuyUnit>() == nullptr; }, 60))
        mDriver.Problem("the buy window did not close");
}

// Opens the pause menu with the side bar's menu button half the time when it is enabled, and with
// Escape otherwise, then waits up to 120 frames.
bool BattlePlay::OpenPauseMenu()
{
    // Its callers stand in a battle that Settle found ready for orders.
    GameView* view = View();
    if (!view)
        return false;
    const ImageButtonWidget* menu = view->GetSideBarWidget()->GetMenuButton();
    if (!menu->IsDisabled() && mDriver.Chance(50))
        mDriver.ClickWidget(menu);
    else
        mDriver.Key("Escape");
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::PauseMenu>() != nullptr; }, 120))
    {
        mDriver.Problem("the pause menu did not open from " + StateName());
        return false;
    }
    mDriver.Frames(5);
    mDriver.Counts().Count("pause menus opened");
    return true;
}

// Opens the pause menu and visits 1 to 3 of its items other than Continue and Quit, returning to
// the menu after each one.
void BattlePlay::PauseWindows()
{
    if (!OpenPauseMenu())
        return;
    const int windows = 1 + mDriver.Pick(3);
    for (int i = 0; i < windows; ++i)
    {
        // A card played from the deck leaves the menu for the turn; a popup
        // left behind is Settle's to answer.
        GameViewStates::PauseMenu* pause = StateIs<GameViewStates::PauseMenu>();
        if (!pause || mDriver.Popup())
            return;
        std::vector<std::string> items;
        for (const ButtonWidget* item : mDriver.VisibleButtons(pause->GetMenu()))
        {
            const std::string text = PlayDriver::ButtonText(item);
            if (text != "Continue" && text != "Quit")
                items.push_back(text);
        }
        if (items.empty())
        {
            mDriver.Problem("the pause menu offers nothing but Continue and Quit");
            return;
        }
        const std::string item = items[mDriver.Pick(static_cast<int>(items.size()))];
        if (!Choose(item))
            return;
        mDriver.Counts().Count("pause windows: " + item);
        mDriver.Frames(10);
        if (item == "Intel")
        {
            const GameViewStates::IntelScreen* intel = StateIs<GameViewStates::IntelScreen>();
            if (intel && intel->GetScrollBar() && mDriver.Chance(50))
            {
                const VerticalScrollBarWidget* bar = intel->GetScrollBar();
                // Clicks 6 pixels above the scroll bar's lower edge, half the time, when the intel
                // screen has one.
                mDriver.Click(bar->GetX() + bar->GetSizeX() / 2, bar->GetY() + bar->GetSizeY() - 6);
            }
            mDriver.Frames(10);
            if (!mDriver.ClickButton("Close"))
                mDriver.Key("Escape");
        }
        else if (item == "Objective")
        {
            if (!mDriver.FramesUntil([this] { return mDriver.Popup() != nullptr; }, 60))
            {
                mDriver.Problem("Objective showed no objective, but " + StateName());
                return;
            }
            if (!mDriver.AnswerPopup("Ok"))
            {
                mDriver.Problem("the objective \"" + mDriver.PopupText() + "\" has no Ok");
                return;
            }
        }
        else if (item == "Settings")
        {
            std::vector<const HorizontalSliderWidget*> sliders =
                CollectWidgets<HorizontalSliderWidget>(Gui::GetSingleton()->GetTopLevelGroupWidget());
            if (sliders.size() < 2)
            {
                mDriver.Problem("the settings window shows " + std::to_string(sliders.size()) +
                                " slider(s), not the music's and the sound's");
                return;
            }
            // Picks one of the first two sliders and clicks at a random point 4 pixels inside its
            // ends: a 100-wide slider gives x offsets 4 to 95.
            const HorizontalSliderWidget* slider = sliders[mDriver.Pick(2)];
            mDriver.Click(slider->GetX() + 4 + mDriver.Pick(std::max(1, slider->GetSizeX() - 8)),
                          slider->GetY() + slider->GetSizeY() / 2);
            mDriver.Frames(5);
            if (!mDriver.ClickButton("Close"))
                mDriver.Key("Escape");
            // The settings are written as the window closes, to the
            // session's own game folder, which takes them: a popup tells
            // that they were not.
            mDriver.FramesUntil([this] { return mDriver.Popup() || StateIs<GameViewStates::PauseMenu>(); }, 60);
            if (mDriver.Popup())
            {
                mDriver.Problem("closing the settings told \"" + mDriver.PopupText() + "\"");
                mDriver.AnswerPopup("Ok");
            }
        }
        else if (item == "Deck")
            UseDeck();
        else if (item == "Save")
            SaveBattle();
        // Items not handled above (any others the menu shows) are only waited on here; each item
        // must lead back to the menu, or to orders, within 300 frames.
        if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::PauseMenu>() || ReadyForOrders(); }, 300))
        {
            mDriver.Problem("the pause menu's " + item + " did not lead back to it, but to " + StateName());
            return;
        }
        mDriver.Frames(3);
    }
    // The menu is left as a player leaves it; one that stays is Settle's.
    if (StateIs<GameViewStates::PauseMenu>())
    {
        if (mDriver.Chance(70))
            mDriver.ClickButton("Continue");
        else
            mDriver.Key("Escape");
    }
}

// Plays a card from the deck or looks and closes it. From PauseWindows the deck window is already
// open; from GiveOrders it is opened with the side bar's button, and battles without a campaign
// are left alone.
void BattlePlay::UseDeck()
{
    if (!StateIs<GameViewStates::ViewDeck>())
    {
        // A campaign's battle shows the deck button with the menu button,
        // whenever a person can give orders (SideBarWidget); other battles
        // have no deck.
        const ImageButtonWidget* deck = View() ? View()->GetSideBarWidget()->GetDeckButton() : nullptr;
        if (!deck || !View()->GetGame().GetCampaignProgress())
            return;
        if (deck->IsDisabled() || deck->GetSizeX() == 0)
        {
            mDriver.Problem("the deck button is not there to click in a campaign's battle ready for orders");
            return;
        }
        if (!mDriver.ClickWidget(deck))
            return;
        mDriver.Counts().Count("deck opened from the side bar");
    }
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::ViewDeck>() != nullptr; }, 60))
    {
        mDriver.Problem("the deck did not open, but " + StateName());
        return;
    }
    mDriver.Frames(5);
    const GameViewStates::ViewDeck* window = StateIs<GameViewStates::ViewDeck>();
    std::vector<const ButtonWidget*> rows;
    for (const ButtonWidget* row : mDriver.VisibleButtons(window->GetList()))
        if (!PlayDriver::ButtonText(row).empty())
            rows.push_back(row);
    // A deck whose cards are all played shows no row.
    if (!rows.empty())
    {
        const ButtonWidget* row = rows[mDriver.Pick(static_cast<int>(rows.size()))];
        // Each Poison Gas row replaces the pick 60 times in 100, so that card is played more often
        // than the others.
        for (const ButtonWidget* candidate : rows)
            if (PlayDriver::ButtonText(candidate) == "Poison Gas" && mDriver.Chance(60))
                row = candidate;
        const std::string card = PlayDriver::ButtonText(row);
        mDriver.ClickWidget(row);
        mDriver.Frames(3);
        // A card that cannot be played now leaves Play Card disabled.
        if (mDriver.Chance(75) && mDriver.ClickButton("Play Card"))
        {
            if (mDriver.FramesUntil([] { return StateIs<GameViewStates::CardPlayed>() != nullptr; }, 300))
            {
                mDriver.Log("card played: " + card);
                mDriver.Counts().Count("cards played");
                mDriver.Counts().Count("card played: " + card);
                mDriver.Frames(20);
                // Settle answers the notice when this does not.
                mDriver.ClickButton("Ok");
            }
            else
                mDriver.Problem("playing " + card + " showed no card played");
            return;
        }
    }
    if (!mDriver.ClickButton("Close"))
        mDriver.Key("Escape");
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::ViewDeck>() == nullptr; }, 60))
        mDriver.Problem("the deck did not close");
}

// Finishes a save begun from the pause menu. A campaign answers at once with a popup. Otherwise
// the save table opens, a row is clicked, a numbered title is typed and confirmed. Only the notice
// "Save complete." counts as saved.
void BattlePlay::SaveBattle()
{
    if (!mDriver.FramesUntil([this] { return StateIs<GameViewStates::SaveInGame>() || mDriver.Popup(); }, 60))
    {
        mDriver.Problem("Save neither saved nor opened the save table");
        return;
    }
    const std::string mission = View()->GetGame().GetMissionInfo()->GetName();
    if (mDriver.Popup())
    {
        // A campaign keeps one save, written at once.
        const std::string notice = mDriver.PopupText();
        mDriver.Frames(5);
        mDriver.AnswerPopup("Ok");
        if (notice != "Save complete.")
        {
            mDriver.Problem("saving the campaign told \"" + notice + "\"");
            return;
        }
        mSaved = true;
        mSavedCampaign = true;
        mDriver.Log("saved the campaign in " + mission);
        mDriver.Counts().Count("battles saved");
        return;
    }
    mDriver.Frames(10);
    std::vector<const SaveLoadWidget*> tables =
        CollectWidgets<SaveLoadWidget>(Gui::GetSingleton()->GetTopLevelGroupWidget());
    if (tables.size() != 1)
    {
        mDriver.Problem("the save window shows " + std::to_string(tables.size()) + " save tables");
        return;
    }
    const SaveLoadWidget* table = tables.front();
    // Only rows both in the table and shown can be clicked, so the row is picked below the smaller
    // count.
    const int rows = std::min(table->GetRowCount(), table->GetVisibleRowCount());
    // The table of a save window always ends with a row for a new save.
    if (rows == 0)
    {
        mDriver.Problem("the save table has no row to save in");
        return;
    }
    // Row 0 60 times in 100; otherwise any row shown.
    const int row = mDriver.Chance(60) ? 0 : mDriver.Pick(rows);
    mDriver.ClickWidget(table->GetVisibleRowWidgets(row).button);
    mDriver.Frames(3);
    // mSaveNumber grows with each save tried, so titles in one session differ.
    const std::string title = "Session save " + std::to_string(++mSaveNumber);
    mDriver.Type(title);
    mDriver.Key("Return");
    // Overwrite? Yes; then the notice that it was saved.
    std::string notice;
    const bool back = mDriver.FramesUntil(
        [this, &notice] {
            if (mDriver.Popup())
            {
                // A popup with Yes (the overwrite question) gets Yes. One without Yes is read as
                // the notice and closed with Ok, and the last such text is the one checked.
                if (!mDriver.AnswerPopup("Yes"))
                {
                    notice = mDriver.PopupText();
                    mDriver.AnswerPopup("Ok");
                }
                return false;
            }
            return StateIs<GameViewStates::PauseMenu>() != nullptr;
        },
        300);
    if (!back)
    {
        mDriver.Problem("saving \"" + title + "\" did not go back to the pause menu");
        return;
    }
    if (notice != "Save complete.")
    {
        mDriver.Problem("saving \"" + title + "\" told \"" + notice + "\"");
        return;
    }
    mSaved = true;
    mSavedVersus = true;
    mDriver.Log("saved \"" + title + "\" in " + mission);
    mDriver.Counts().Count("battles saved");
}

// Restores a minimised lesson panel, or else does one of four things at random: turns 1 to 3 pages
// on, turns one page back, minimises the panel or drags it.
void BattlePlay::LessonPanel()
{
    TutorialWidget* panel = LessonPanelShown();
    // A lesson may do without the panel, or hide it for a while.
    if (!panel)
        return;
    if (panel->IsMinimized())
    {
        if (!mDriver.ClickWidget(panel->GetRestoreButton()))
            return;
        if (!mDriver.FramesUntil([] { return !LessonPanelShown() || !LessonPanelShown()->IsMinimized(); }, 60))
            mDriver.Problem("the lesson panel's restore button did not open it");
        mDriver.Counts().Count("lesson panel restored");
        return;
    }
    switch (mDriver.Pick(4))
    {
    case 0:
        for (int page = 1 + mDriver.Pick(3); page > 0; --page)
            TurnLessonPage(1);
        mDriver.Counts().Count("lesson pages turned");
        break;
    case 1:
        TurnLessonPage(-1);
        mDriver.Counts().Count("lesson pages turned back");
        break;
    case 2:
        if (!mDriver.ClickWidget(panel->GetMinimizeButton()))
            return;
        if (!mDriver.FramesUntil([] { return !LessonPanelShown() || LessonPanelShown()->IsMinimized(); }, 60))
            mDriver.Problem("the lesson panel's minimise button did not minimise it");
        mDriver.Counts().Count("lesson panel minimised");
        break;
    default:
    {
        // By its frame's lower edge, where no button is.
        const int fromX = panel->GetX() + 12;
        const int fromY = panel->GetY() + panel->GetSizeY() - 5;
        mDriver.Drag(fromX, fromY, 60 + mDriver.Pick(500), 40 + mDriver.Pick(300));
        mDriver.Counts().Count("lesson panel dragged");
        break;
    }
    }
    mDriver.Frames(5);
}

// Opens the unit sheet with a middle click (button 2) on a reachable unit, then closes it with
// Close or Escape.
void BattlePlay::UnitSheet()
{
    std::vector<Marked> units = MarkedTiles(mDriver, {MapView::ACTION_INDICATOR_SELECT});
    if (units.empty())
        return;
    const Marked& unit = units[mDriver.Pick(static_cast<int>(units.size()))];
    if (!mDriver.Click(unit.x, unit.y, 2))
        return;
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::ShowUnitInfo>() != nullptr; }, 60))
    {
        mDriver.Problem("a middle click on the unit at " + std::to_string(unit.x) + "," + std::to_string(unit.y) +
                        " showed no unit sheet, but " + StateName());
        return;
    }
    mDriver.Counts().Count("unit sheets read");
    mDriver.Frames(10);
    if (!mDriver.ClickButton("Close"))
        mDriver.Key("Escape");
    if (!mDriver.FramesUntil([] { return StateIs<GameViewStates::ShowUnitInfo>() == nullptr; }, 60))
        mDriver.Problem("the unit sheet did not close");
}

// Turns the shown lesson panel's page by +1 or -1 and expects the page to be page + by within 60
// frames. The problem names the page counted from 1.
void BattlePlay::TurnLessonPage(int by)
{
    const TutorialWidget* panel = LessonPanelShown();
    // The first page has no way back, the last none on.
    const ImageButtonWidget* button = by > 0 ? panel->GetNextPageButton() : panel->GetPrevPageButton();
    if (button->IsDisabled())
        return;
    const int page = panel->GetCurrentPage();
    if (!mDriver.ClickWidget(button))
        return;
    if (!mDriver.FramesUntil(
            [page, by] { return !LessonPanelShown() || LessonPanelShown()->GetCurrentPage() == page + by; }, 60))
        mDriver.Problem(std::string("the lesson panel's ") + (by > 0 ? "next" : "previous") +
                        " page button did not turn from page " + std::to_string(page + 1));
}

// Clicks a random point at least 2 pixels inside the mini map: 100 pixels across gives offsets 2
// to 97. Maps under 4 pixels either way are skipped.
void BattlePlay::ClickMiniMap()
{
    // Where the mini map lands is a matter of the view alone, and a side
    // bar without one has nothing to click.
    const MiniMapView2* map = View() ? View()->GetSideBarWidget()->GetMiniMap() : nullptr;
    if (!map || map->GetSizeX() < 4 || map->GetSizeY() < 4)
        return;
    mDriver.Click(map->GetX() + 2 + mDriver.Pick(map->GetSizeX() - 4),
                  map->GetY() + 2 + mDriver.Pick(map->GetSizeY() - 4));
    mDriver.Counts().Count("mini map clicks");
    mDriver.Frames(10);
}

// Clicks one of the grid toggle, Previous Unit and Next Unit, chosen evenly, and counts it by its
// tooltip.
void BattlePlay::SideBarButtons()
{
    const SideBarWidget* bar = View()->GetSideBarWidget();
    const ImageButtonWidget* buttons[] = {bar->GetToggleGridButton(), bar->GetPrevUnitButton(),
                                          bar->GetNextUnitButton()};
    const ImageButtonWidget* button = buttons[mDriver.Pick(3)];
    // The unit buttons are off while a unit's order plays out.
    if (button->IsDisabled())
        return;
    mDriver.ClickWidget(button);
    mDriver.Counts().Count("side bar buttons: " + button->GetTooltip());
    mDriver.Frames(10);
}

// Sends 2 to 8 random inputs while the battle lasts. 60 times in 100 a click lands at x 28 to 995
// and y 28 to 627 with button 1, or button 3 one time in five; otherwise a key from MONKEY_KEYS.
// Between 1 and 20 frames pass after each one.
void BattlePlay::Monkey()
{
    const int inputs = 2 + mDriver.Pick(7);
    for (int i = 0; i < inputs && MenuWalks::InBattle(); ++i)
    {
        if (mDriver.Chance(60))
            mDriver.Click(EDGE + mDriver.Pick(SCREEN_X - 2 * EDGE), EDGE + mDriver.Pick(600),
                          mDriver.Chance(80) ? 1 : 3);
        else
            mDriver.Key(MONKEY_KEYS[mDriver.Pick(static_cast<int>(MONKEY_KEYS.size()))]);
        mDriver.Frames(1 + mDriver.Pick(20));
        mDriver.Counts().Count("random inputs in battle");
    }
}

bool BattlePlay::EndTurn()
{
    // An OVER result counts as true so Play carries on and its next Settle finds the battle over;
    // STUCK is false.
    const Settled settled = Settle();
    // A battle that ended is passed by the caller's next Settle.
    if (settled != ORDERS)
        return settled == OVER;
    const Game& game = View()->GetGame();
    const int turn = game.GetCurrentTurnNumber();
    const Team team = game.GetCurrentTeam();
    const std::string mission = game.GetMissionInfo()->GetName();
    const bool byButton = mDriver.Chance(50);
    // Ends the turn with the End Turn button half the time and with Return otherwise; an input the
    // driver could not give stops here without a problem.
    if (!(byButton ? mDriver.ClickWidget(View()->GetSideBarWidget()->GetEndTurnButton()) : mDriver.Key("Return")))
        return false;
    mDriver.Log("End Turn: turn " + std::to_string(turn) + " of " + mission);
    // The turn has passed once the match has another side at it, or
    // another turn; or the mission ended with it, or the game put up a
    // popup of its own. That it is no longer ready for orders tells
    // nothing: a button that only disables itself is not one that ends the
    // turn.
    const bool passed = mDriver.FramesUntil(
        [turn, team] {
            GameView* view = View();
            if (!view || FindPopup())
                return true;
            const Game& now = view->GetGame();
            return now.GetCurrentState() == Game::STATE_MISSION_OVER || now.GetCurrentTurnNumber() != turn ||
                   now.GetCurrentTeam() != team;
        },
        STATE_FRAMES);
    if (!passed)
    {
        mDriver.Problem(std::string("End Turn (") + (byButton ? "the button" : "Return") + ") in turn " +
                        std::to_string(turn) + " of " + mission + " did not end the turn: still " + StateName());
        return false;
    }
    mDriver.Counts().Count("turns ended");
    return true;
}

// Leaves the battle with the pause menu's Quit, answers the question that follows with Yes, and
// waits up to 600 frames for the battle screen to go. Each step that fails is reported and returns
// false.
bool BattlePlay::Quit()
{
    if (!OpenPauseMenu() || !Choose("Quit"))
        return false;
    if (!mDriver.FramesUntil([this] { return mDriver.Popup() != nullptr; }, 60))
    {
        mDriver.Problem("Quit asked nothing");
        return false;
    }
    mDriver.Frames(5);
    if (!mDriver.AnswerPopup("Yes"))
    {
        mDriver.Problem("Quit asked \"" + mDriver.PopupText() + "\" with no Yes");
        return false;
    }
    if (!mDriver.FramesUntil([] { return !MenuWalks::InBattle(); }, 600))
    {
        mDriver.Problem("the battle did not end after Quit");
        return false;
    }
    mDriver.Log("quit the battle");
    mDriver.Counts().Count("battles quit");
    return true;
}
