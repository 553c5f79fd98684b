#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"

class ExpectedBattleResultWidget;
class GameView;
class Image;
class ImageButtonWidget;
class ImageWidget;
class MiniMapView2;
class TerrainInfoWidget;
class TurnInfoWidget;
class Unit;
class UnitInfoWidget;
class UnitView;

// The control strip along the bottom of the battle screen: the turn,
// terrain, unit and battle-odds panels, the mini map and the buttons End
// Turn, Toggle Grid, Menu, Prev Unit, Next Unit and Deck. The battle states
// show and hide the panels and enable the buttons through it. It slides out
// of view and back, flashes Deck while the allies have a card in play, and
// swallows clicks on it so that they never reach the map beneath.
class SideBarWidget : public GroupWidget, public ButtonWidgetListener
{
public:
    // The bar's layout, which its pictures are drawn to fit: its size, the
    // mini map's well in the back's bottom-right corner and the buttons'
    // square cells, BUTTONS_GAP left of the mini map.
    static constexpr int SIZE_X = 1024;
    static constexpr int SIZE_Y = 112;
    static constexpr int MINI_MAP_SIZE_X = 175;
    static constexpr int MINI_MAP_SIZE_Y = 84;
    static constexpr int MINI_MAP_MARGIN = 13;
    static constexpr int BUTTON_SIZE = 28;
    static constexpr int BUTTONS_GAP = 8;

    // Told after Prev Unit or Next Unit found a unit.
    class CycleUnitListener
    {
    public:
        virtual ~CycleUnitListener() = default;
        virtual void OnCycleUnit() = 0;
    };

    // Opens the battle states that the Menu and Deck buttons and the cargo
    // slots lead to; the screen that builds those states provides it.
    // Without one the buttons only disable themselves as they would.
    class StateOpener
    {
    public:
        virtual ~StateOpener() = default;
        virtual void OpenPauseMenu() = 0;
        virtual void OpenDeck() = 0;
        // cargoSlot is the transport's own slot of the unit to unload.
        virtual void OpenUnloadUnit(UnitView* transport, int cargoSlot) = 0;
    };

    // Flush with the bottom of the screen, every button disabled, only the
    // turn panel and the mini map showing.
    explicit SideBarWidget(GameView* view);

    void Update(float dt) override;
    // While the bar stands still, in or out.
    bool IsOnlyAnimating() const override;
    // The bar's whole box while it is shown, sliding included: the map
    // under it is not pointed at.
    bool CoversPoint(int x, int y) const override;
    // A pointer on the bar shows the plain pointer and marks nothing below.
    bool OnMouseMove(int x, int y) override;
    // Clicks on the visible bar stop here.
    bool OnMouseButtonDown(MouseButton button, int x, int y) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;

    // Slides the bar in (true) or out (false).
    void SetVisible(bool visible);
    void Show();
    void Hide();
    bool IsTotallyVisible() const { return mSlideState == SLIDE_SHOWN; }
    // A drag on the mini map ends here, whatever the button does.
    void CancelDragging();
    // The first screen row of the bar's back from where it hides the map
    // all across the screen; the screen's height when it hides nothing
    // whole (hidden, or a back picture that is narrower or lets the map
    // show through).
    int GetMapCoverTop() const;

    void ShowTerrainInfo(int tileX, int tileY);
    void HideTerrainInfo();
    void ShowUnitInfo(const Unit* unit);
    void HideUnitInfo();
    // The odds take the cargo panel's place while they show.
    void ShowExpectedBattleResult(const Unit* attacker, const Unit* defender);
    void HideExpectedBattleResult();
    void StickCargoButton(int slot);
    void UnstickCargoButtons();

    // Deck comes with Menu only in a campaign, whose deck it opens.
    void EnableMenuButton();
    void DisableMenuButton();
    bool IsMenuButtonEnabled() const;
    void EnableEndTurnButton();
    void DisableEndTurnButton();
    void EnableToggleGridButton();
    void DisableToggleGridButton();
    // The listener may be null.
    void EnableCycleUnitButtons(CycleUnitListener* listener);
    // Prev and Next search from this unit.
    void EnableCycleUnitButtons(UnitId unitId, CycleUnitListener* listener);
    // Keeps the unit to search from, so that Tab in the turn state goes on
    // after the unit selected last.
    void DisableCycleUnitButtons();

    void SetStateOpener(StateOpener* opener) { mStateOpener = opener; }
    void OpenUnloadUnit(UnitView* transport, int cargoSlot);

    TurnInfoWidget* GetTurnInfoWidget() const { return mTurnInfoWidget; }
    TerrainInfoWidget* GetTerrainInfoWidget() const { return mTerrainInfoWidget; }
    UnitInfoWidget* GetUnitInfoWidget() const { return mUnitInfoWidget; }
    ExpectedBattleResultWidget* GetExpectedBattleResultWidget() const { return mExpectedBattleResultWidget; }
    MiniMapView2* GetMiniMap() const { return mMiniMap; }
    ImageButtonWidget* GetEndTurnButton() const { return mEndTurnButton; }
    ImageButtonWidget* GetToggleGridButton() const { return mToggleGridButton; }
    ImageButtonWidget* GetMenuButton() const { return mMenuButton; }
    ImageButtonWidget* GetPrevUnitButton() const { return mPrevUnitButton; }
    ImageButtonWidget* GetNextUnitButton() const { return mNextUnitButton; }
    ImageButtonWidget* GetDeckButton() const { return mDeckButton; }
    const ImageWidget* GetBackImage() const { return mBackImage; }
    float GetSlideProgress() const { return mSlideProgress; }

private:
    enum SlideState
    {
        SLIDE_SHOWING = 0,
        SLIDE_SHOWN = 1,
        SLIDE_HIDING = 2,
        SLIDE_HIDDEN = 3
    };

    ImageButtonWidget* MakeButton(const char* image, int key, bool shift, const char* tooltip);
    void CycleUnit(bool backwards);
    void KeepPanelsClearOf(int buttonsX);

    GameView* mGameView;
    ImageWidget* mBackImage;
    TurnInfoWidget* mTurnInfoWidget;
    TerrainInfoWidget* mTerrainInfoWidget;
    UnitInfoWidget* mUnitInfoWidget;
    ExpectedBattleResultWidget* mExpectedBattleResultWidget;
    ImageButtonWidget* mEndTurnButton;
    ImageButtonWidget* mToggleGridButton;
    ImageButtonWidget* mMenuButton;
    ImageButtonWidget* mPrevUnitButton;
    ImageButtonWidget* mNextUnitButton;
    ImageButtonWidget* mDeckButton;
    MiniMapView2* mMiniMap;
    SlideState mSlideState;
    float mSlideProgress;
    float mSlideTime;
    UnitId mCycleUnitId;
    CycleUnitListener* mCycleUnitListener;
    StateOpener* mStateOpener;
    const Image* mDeckImage;
    const Image* mDeckFlashImage;
    float mFlashTimer;
};
