/*
 * Builds the strip along the bottom of the battle screen and moves it each frame. The constructor
 * creates the back picture, four info panels, the mini map and six buttons, and lays them out from
 * the class's size constants. It then docks the bar at the screen's bottom with the terrain, unit
 * and odds panels hidden and all six buttons disabled. Show and Hide only set a slide state and
 * progress; Update moves the bar and makes it invisible once a slide out ends. Button presses come
 * back through ButtonWidget_Activated, which acts on the map view, the game's command queue or an
 * optional StateOpener.
 */
#include "game_view/side_bar_widget.h"

#include "game/game.h"
#include "game/game_commands.h"
#include "game_view/expected_battle_result_widget.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/mini_map_view2.h"
#include "game_view/panel_content.h"
#include "game_view/terrain_info_widget.h"
#include "game_view/turn_info_widget.h"
#include "game_view/unit_cargo_widget.h"
#include "game_view/unit_info_widget.h"
#include "gui/gui.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/image_widget.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

#include <SDL.h>

namespace
{
    // Seconds for a full slide; a slide turned back midway takes only the rest of it, because its
    // progress is mirrored.
    const float SLIDE_TIME = 0.15f;
    // Least gap kept between the moved panels and the buttons, and the least part of the unit
    // texts' CARGO_GAP that a shift leaves.
    const int PANEL_MARGIN = 8;

    // Asked on every call, so each slide step uses the screen height of that moment.
    int ScreenSizeY()
    {
        return RenderSys::GetSingleton()->GetScreenSizeY();
    }
}

SideBarWidget::SideBarWidget(GameView* view)
    : GroupWidget(0, 0), mGameView(view), mBackImage(nullptr), mTurnInfoWidget(nullptr), mTerrainInfoWidget(nullptr),
      mUnitInfoWidget(nullptr), mExpectedBattleResultWidget(nullptr), mEndTurnButton(nullptr),
      mToggleGridButton(nullptr), mMenuButton(nullptr), mPrevUnitButton(nullptr), mNextUnitButton(nullptr),
      mDeckButton(nullptr), mMiniMap(nullptr), mSlideState(SLIDE_SHOWN), mSlideProgress(1.0f), mSlideTime(1.0f),
      mCycleUnitId(INVALID_UNIT_ID), mCycleUnitListener(nullptr), mStateOpener(nullptr), mDeckImage(nullptr),
      mDeckFlashImage(nullptr), mFlashTimer(0.0f)
{
    // The controls are placed by the bar's own layout, which the back
    // picture is drawn to fit: a back that the driver refused or that is
    // missing leaves them where they belong.
    mBackImage = new ImageWidget(0, 0, PanelContent::GetImage("data/gui/side_bar/back.png"), 1, 1, 1, 1);
    // Forced to the 1024 × 112 layout whatever the picture's size, so the bar's box is whole even
    // when the picture is missing and 0 × 0.
    mBackImage->SetSizeX(SIZE_X);
    mBackImage->SetSizeY(SIZE_Y);
    AddChild(mBackImage);

    mTurnInfoWidget = new TurnInfoWidget(view);
    mTerrainInfoWidget = new TerrainInfoWidget(view);
    mUnitInfoWidget = new UnitInfoWidget(view);
    mExpectedBattleResultWidget = new ExpectedBattleResultWidget(view);
    AddChild(mTurnInfoWidget);
    AddChild(mTerrainInfoWidget);
    AddChild(mUnitInfoWidget);
    AddChild(mExpectedBattleResultWidget);
    // The back sits at y 0 here, so the panels' top row is 8.
    const int panelY = mBackImage->GetY() + 8;
    mTurnInfoWidget->SetX(16);
    // From left to right: the turn panel at 16, terrain 32 past the turn panel's right edge, and
    // unit 16 past terrain's.
    mTerrainInfoWidget->SetX(mTurnInfoWidget->GetX() + mTurnInfoWidget->GetSizeX() + 32);
    mUnitInfoWidget->SetX(mTerrainInfoWidget->GetX() + mTerrainInfoWidget->GetSizeX() + 16);
    mTurnInfoWidget->SetY(panelY);
    mTerrainInfoWidget->SetY(panelY);
    mUnitInfoWidget->SetY(panelY);
    // The odds share the cargo group's spot, so only one of the two may show at a time.
    mExpectedBattleResultWidget->SetX(mUnitInfoWidget->GetCargoGroup()->GetX());
    mExpectedBattleResultWidget->SetY(mUnitInfoWidget->GetCargoGroup()->GetY());

    mMiniMap = new MiniMapView2(view, MINI_MAP_SIZE_X, MINI_MAP_SIZE_Y);
    // Example: x = 1024 − 175 − 13 = 836 and y = 112 − 84 − 13 = 15, which leaves a 13-pixel
    // margin at the right and the bottom.
    mMiniMap->SetX(SIZE_X - MINI_MAP_SIZE_X - MINI_MAP_MARGIN);
    mMiniMap->SetY(SIZE_Y - MINI_MAP_SIZE_Y - MINI_MAP_MARGIN);
    AddChild(mMiniMap);
    SnapToChildren();
    SetY(0);

    // Menu and Deck pass −1 in place of an SDL key code; Prev and Next share Tab and differ only
    // in the shift flag.
    mEndTurnButton = MakeButton("data/gui/side_bar/end_turn.png", SDLK_RETURN, false, "End Turn (Enter)");
    mToggleGridButton = MakeButton("data/gui/side_bar/show_grid.png", SDLK_g, false, "Toggle Grid (G)");
    // Escape belongs to the turn state, which opens the same menu.
    mMenuButton = MakeButton("data/gui/side_bar/menu.png", -1, false, "Menu (Escape)");
    mPrevUnitButton = MakeButton("data/gui/side_bar/prev_unit.png", SDLK_TAB, true, "Prev Unit (Shift+Tab)");
    mNextUnitButton = MakeButton("data/gui/side_bar/next_unit.png", SDLK_TAB, false, "Next Unit (Tab)");
    mDeckButton = MakeButton("data/gui/side_bar/deck.png", -1, false, "Deck");

    // Two columns of three rows left of the mini map.
    const int x1 = mMiniMap->GetX() - 2 * BUTTON_SIZE - BUTTONS_GAP;
    // Example: x1 = 836 − 56 − 8 = 772 and x2 = 800; the rows start at y 15, 43 and 71, so the
    // three rows span 84 pixels, the mini map's height.
    const int x2 = x1 + BUTTON_SIZE;
    const int y0 = mMiniMap->GetY();
    const int y1 = y0 + BUTTON_SIZE;
    const int y2 = y0 + 2 * BUTTON_SIZE;
    const struct
    {
        ImageButtonWidget* button;
        int x;
        int y;
    } grid[] = {{mPrevUnitButton, x1, y0}, {mNextUnitButton, x2, y0}, {mDeckButton, x1, y1},
                {mToggleGridButton, x2, y1}, {mMenuButton, x1, y2}, {mEndTurnButton, x2, y2}};
    for (const auto& cell : grid)
    {
        cell.button->SetX(cell.x);
        cell.button->SetY(cell.y);
    }
    // Runs once x1 is known and before the final snap, because the cargo and odds panels may still
    // move left.
    KeepPanelsClearOf(x1);

    mDeckImage = PanelContent::GetImage("data/gui/side_bar/deck.png");
    mDeckFlashImage = PanelContent::GetImage("data/gui/side_bar/deck_flash.png");
    // Snapped again with the buttons in place; GetSizeY is read after the snap, so the bar's
    // bottom edge meets the screen's.
    SnapToChildren();
    SetY(ScreenSizeY() - GetSizeY());

    HideTerrainInfo();
    HideUnitInfo();
    HideExpectedBattleResult();
    DisableEndTurnButton();
    // DisableMenuButton also disables Deck, so Deck needs no call of its own.
    DisableMenuButton();
    DisableCycleUnitButtons();
    DisableToggleGridButton();
}

void SideBarWidget::KeepPanelsClearOf(int buttonsX)
{
    // The typewriter face is wide enough to push "Transporting" into the
    // buttons at the usual gap from the unit texts: the cargo panel and the
    // odds in its place move left as far as needed, up to PANEL_MARGIN from
    // the unit texts.
    UnitCargoWidget* cargo = mUnitInfoWidget->GetCargoGroup();
    // The further right edge of the two panels that share the spot.
    const int right = Max(cargo->GetX() + cargo->GetSizeX(),
                          mExpectedBattleResultWidget->GetX() + mExpectedBattleResultWidget->GetSizeX());
    // Example: right 780 and buttonsX 772 ask for 780 + 8 − 772 = 16 pixels; the second term caps
    // the shift so that at least PANEL_MARGIN of CARGO_GAP remains.
    const int shift = Min(right + PANEL_MARGIN - buttonsX, UnitInfoWidget::CARGO_GAP - PANEL_MARGIN);
    // Panels already PANEL_MARGIN or more clear of the buttons stay where they are.
    if (shift <= 0)
        return;
    cargo->SetX(cargo->GetX() - shift);
    mExpectedBattleResultWidget->SetX(mExpectedBattleResultWidget->GetX() - shift);
    // The unit panel's box is fitted again because its cargo child moved.
    mUnitInfoWidget->SnapToChildren();
}

ImageButtonWidget* SideBarWidget::MakeButton(const char* image, int key, bool shift, const char* tooltip)
{
    ImageButtonWidget* button = new ImageButtonWidget(0, 0, PanelContent::GetImage(image));
    // Its cell of the grid, pressable even without its picture.
    button->SetSizeX(BUTTON_SIZE);
    button->SetSizeY(BUTTON_SIZE);
    button->SetKeyboardShortcut(key, shift, false, false);
    // The bar listens to each button it makes, so every press comes back to
    // ButtonWidget_Activated.
    button->SetListener(this);
    button->SetTooltip(tooltip);
    AddChild(button);
    return button;
}

// --- The frame ---------------------------------------------------------------

void SideBarWidget::Update(float dt)
{
    GroupWidget::Update(dt);

    // The two pictures take turns every quarter second while the allies
    // have a card in play, whether or not the button may be pressed.
    mFlashTimer += dt;
    // mFlashTimer × 4 counts quarter seconds, and odd counts show the flash picture. Example: at
    // 1.3 s the count is 5, so deck_flash.png shows; at 1.6 s it is 6, so the plain picture shows.
    const bool flash =
        mGameView->GetGame().IsCardInPlay(TEAM_ALLIES) && static_cast<int>(mFlashTimer * 4.0f) % 2 == 1;
    // Set every frame, so the plain picture comes back as soon as no allied card is in play.
    mDeckButton->SetImage(flash ? mDeckFlashImage : mDeckImage);

    // A zero slide time ends the slide at once instead of dividing by zero. Example: dt 0.03 with
    // a time of 0.15 adds 0.2 of the slide per frame.
    if (mSlideTime > 0.0f)
        mSlideProgress = Min(1.0f, mSlideProgress + dt / mSlideTime);
    else
        mSlideProgress = 1.0f;
    const int height = GetSizeY();
    if (mSlideState == SLIDE_SHOWING)
    {
        // Example: with a height of 112 and progress 0.25, 28 rows show, so y is the screen height
        // minus 28.
        SetY(ScreenSizeY() - static_cast<int>(height * mSlideProgress));
        if (mSlideProgress >= 1.0f)
            mSlideState = SLIDE_SHOWN;
    }
    else if (mSlideState == SLIDE_HIDING)
    {
        // The mirror of the showing case: progress 0.25 while hiding still leaves 84 rows in view.
        SetY(ScreenSizeY() - static_cast<int>(height * (1.0f - mSlideProgress)));
        if (mSlideProgress >= 1.0f)
        {
            // The base SetVisible is called directly, because this class's SetVisible would start
            // a slide instead of hiding the bar.
            GroupWidget::SetVisible(false);
            mSlideState = SLIDE_HIDDEN;
        }
    }
}

// A slide in progress makes this false.
bool SideBarWidget::IsOnlyAnimating() const
{
    // Deck's flash and the mini map's markers change their pictures a few
    // times a second: no faster than an animation.
    return mSlideState == SLIDE_SHOWN || mSlideState == SLIDE_HIDDEN;
}

int SideBarWidget::GetMapCoverTop() const
{
    // The back hides the map only when it spans the screen's full width.
    const bool acrossScreen =
        mBackImage->GetX() <= 0 && mBackImage->GetX() + mBackImage->GetSizeX() >= RenderSys::GetSingleton()->GetScreenSizeX();
    if (!IsVisible() || !mBackImage->IsOpaque() || !acrossScreen)
        return ScreenSizeY();
    // IsVisible stays true through a slide out, so while the bar slides this is the back's current
    // top row.
    return mBackImage->GetY();
}

// --- Sliding -------------------------------------------------------------------

void SideBarWidget::SetVisible(bool visible)
{
    if (visible)
        Show();
    else
        Hide();
}

void SideBarWidget::Show()
{
    // A repeated Show does not restart a slide that is already running.
    if (mSlideState == SLIDE_SHOWING || mSlideState == SLIDE_SHOWN)
        return;
    // Turning back halfway down goes up from where the bar is.
    mSlideProgress = mSlideState == SLIDE_HIDING ? 1.0f - mSlideProgress : 0.0f;
    // Example: hiding stopped at 0.4 becomes showing at 0.6; the bar keeps its 67 rows and needs
    // the remaining 0.4 × 0.15 = 0.06 s.
    mSlideTime = SLIDE_TIME;
    mSlideState = SLIDE_SHOWING;
    // Made visible at the start, so the slide in is drawn from its first frame.
    GroupWidget::SetVisible(true);
}

void SideBarWidget::CancelDragging()
{
    mMiniMap->CancelDragging();
}

void SideBarWidget::Hide()
{
    // The drag is cancelled before the early return, so it ends even when the bar is already
    // hiding.
    CancelDragging();
    if (mSlideState == SLIDE_HIDING || mSlideState == SLIDE_HIDDEN)
        return;
    // The same mirroring as Show: showing at 0.7 becomes hiding at 0.3.
    mSlideProgress = mSlideState == SLIDE_SHOWING ? 1.0f - mSlideProgress : 0.0f;
    mSlideTime = SLIDE_TIME;
    // Visible until the slide ends.
    mSlideState = SLIDE_HIDING;
}

// --- Input -------------------------------------------------------------------------

bool SideBarWidget::CoversPoint(int x, int y) const
{
    return IsVisible() && IsPointInside(x, y);
}

bool SideBarWidget::OnMouseMove(int x, int y)
{
    // Children get the move first, whether or not the bar covers the point.
    const bool handled = GroupWidget::OnMouseMove(x, y);
    if (!CoversPoint(x, y))
        return handled;
    // Reported as handled even when no child took it, so the map below does not react.
    Gui::GetSingleton()->SetMousePointerImage("default.png");
    return true;
}

bool SideBarWidget::OnMouseButtonDown(MouseButton button, int x, int y)
{
    // A child such as a button or the mini map takes the click first; any other click within the
    // visible bar is still swallowed.
    if (GroupWidget::OnMouseButtonDown(button, x, y))
        return true;
    return CoversPoint(x, y);
}

void SideBarWidget::ButtonWidget_Activated(ButtonWidget* button)
{
    // Menu and Deck both disable Menu, and with it Deck, after opening a state, so neither can be
    // pressed again until a state enables them.
    if (button == mMenuButton)
    {
        if (mStateOpener)
            mStateOpener->OpenPauseMenu();
        DisableMenuButton();
    }
    else if (button == mDeckButton)
    {
        if (mStateOpener)
            mStateOpener->OpenDeck();
        DisableMenuButton();
    }
    else if (button == mToggleGridButton)
    {
        MapView* mapView = mGameView->GetMapView();
        const bool show = !mapView->GetShowGridLines();
        mapView->SetShowGridLines(show);
        // Stuck down while the grid lines show, so the button's look follows the map view's
        // setting.
        mToggleGridButton->SetStuckDown(show);
    }
    else if (button == mEndTurnButton)
    {
        mGameView->GetGameControl().AddCommand(GameCommand::EndTurn());
        // One press ends one turn.
        DisableEndTurnButton();
    }
    else if (button == mPrevUnitButton)
    {
        CycleUnit(true);
    }
    else if (button == mNextUnitButton)
    {
        CycleUnit(false);
    }
}

void SideBarWidget::CycleUnit(bool backwards)
{
    // The search starts from the unit last given to EnableCycleUnitButtons.
    const Unit* from = mGameView->GetGame().GetUnit(mCycleUnitId);
    // The listener is told only when a unit was found and a listener is set.
    if (mGameView->SelectUnusedUnit(backwards, from) && mCycleUnitListener)
        mCycleUnitListener->OnCycleUnit();
}

void SideBarWidget::OpenUnloadUnit(UnitView* transport, int cargoSlot)
{
    // Ignored when no StateOpener is set.
    if (mStateOpener)
        mStateOpener->OpenUnloadUnit(transport, cargoSlot);
}

// --- Panels --------------------------------------------------------------------------

void SideBarWidget::ShowTerrainInfo(int tileX, int tileY)
{
    mTerrainInfoWidget->Show(tileX, tileY);
}

void SideBarWidget::HideTerrainInfo()
{
    mTerrainInfoWidget->Hide();
}

void SideBarWidget::ShowUnitInfo(const Unit* unit)
{
    mUnitInfoWidget->Show(unit);
}

void SideBarWidget::HideUnitInfo()
{
    mUnitInfoWidget->Hide();
}

void SideBarWidget::ShowExpectedBattleResult(const Unit* attacker, const Unit* defender)
{
    mExpectedBattleResultWidget->Show(attacker, defender);
    // Hidden because the odds were placed at the cargo group's position in the constructor.
    mUnitInfoWidget->GetCargoGroup()->Hide();
}

void SideBarWidget::HideExpectedBattleResult()
{
    mExpectedBattleResultWidget->Hide();
    // Brings the cargo panel back where the unit is a transport.
    if (const Unit* unit = mUnitInfoWidget->GetUnit())
        mUnitInfoWidget->Show(unit);
}

void SideBarWidget::StickCargoButton(int slot)
{
    mUnitInfoWidget->StickCargoButton(slot);
}

void SideBarWidget::UnstickCargoButtons()
{
    mUnitInfoWidget->UnstickCargoButtons();
}

// --- Buttons ---------------------------------------------------------------------------

void SideBarWidget::EnableMenuButton()
{
    mMenuButton->SetDisabled(false);
    // When the game has no campaign progress, Deck stays disabled while Menu is enabled.
    if (mGameView->GetGame().GetCampaignProgress())
        mDeckButton->SetDisabled(false);
}

void SideBarWidget::DisableMenuButton()
{
    mMenuButton->SetDisabled(true);
    // Deck is disabled together with Menu, whether or not a campaign is running.
    mDeckButton->SetDisabled(true);
}

bool SideBarWidget::IsMenuButtonEnabled() const
{
    return !mMenuButton->IsDisabled();
}

void SideBarWidget::EnableEndTurnButton()
{
    mEndTurnButton->SetDisabled(false);
}

void SideBarWidget::DisableEndTurnButton()
{
    mEndTurnButton->SetDisabled(true);
}

void SideBarWidget::EnableToggleGridButton()
{
    mToggleGridButton->SetDisabled(false);
}

void SideBarWidget::DisableToggleGridButton()
{
    mToggleGridButton->SetDisabled(true);
}

void SideBarWidget::EnableCycleUnitButtons(CycleUnitListener* listener)
{
    mPrevUnitButton->SetDisabled(false);
    mNextUnitButton->SetDisabled(false);
    // Replaces any earlier listener; with null, CycleUnit only selects a unit.
    mCycleUnitListener = listener;
}

void SideBarWidget::EnableCycleUnitButtons(UnitId unitId, CycleUnitListener* listener)
{
    EnableCycleUnitButtons(listener);
    // Set after the shared enabling, which leaves the kept id untouched.
    mCycleUnitId = unitId;
}

void SideBarWidget::DisableCycleUnitButtons()
{
    mPrevUnitButton->SetDisabled(true);
    mNextUnitButton->SetDisabled(true);
    // Clearing the listener keeps a stale one from being told while the buttons are disabled;
    // mCycleUnitId is left as it is.
    mCycleUnitListener = nullptr;
}
