/*
 * Lets the player pick a versus map or a tutorial from the .mis files in one folder, choose side,
 * opponent and fog of war, and start. The constructor lays out the widgets, loads the missions and
 * calls Refresh, which every change of selection, scroll or option calls again. Refresh redraws
 * the fixed menu rows and rebuilds the minimap preview when the selected row is not the previewed
 * one. The preview is not added as a child, so Update and Render drive it directly. Start loads
 * the game, then shows a failure popup, waits for a remote connection, or leaves the menus for a
 * GameView.
 */
#include "frontend/choose_versus_map_screen.h"

#include "audio/audio_sys.h"
#include "cross_platform/find_files.h"
#include "frontend/main_menu_screen.h"
#include "frontend/screen_destination.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/wait_for_connect.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/mission_info.h"
#include "game/team.h"
#include "game_view/game_view.h"
#include "game_view/mini_map_view2.h"
#include "gui/gui.h"
#include "gui/widgets/button_group_widget.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

namespace
{
    const char* const METAL = "data/gui/frames/metal";

    const Font* Typewriter(int size)
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", size);
    }

    ImageButtonWidget* OptionButton(int x, const char* picture, const char* tooltip)
    {
        ImageButtonWidget* button =
            new ImageButtonWidget(x, 0, RenderSys::GetSingleton()->GetImageManager()->GetImage(picture));
        button->SetTooltip(tooltip);
        return button;
    }
}

ChooseVersusMapScreen::ChooseVersusMapScreen(bool tutorial)
    : GroupWidget(0, 0), mMainGroup(nullptr), mMissionMenu(nullptr), mListFrame(nullptr), mScrollBar(nullptr),
      mFirstVisibleRow(0), mSelectedRow(-1), mHighlightFrame(nullptr), mDescription(nullptr),
      mCancelButton(nullptr), mStartButton(nullptr), mSideGroup(nullptr), mOpponentGroup(nullptr),
      mFogBox(nullptr), mOptionsPanel(nullptr), mPreviewView(nullptr), mPreviewMap(nullptr), mPreviewedRow(-1),
      mPreviewFrame(nullptr), mTutorial(tutorial), mPopup(nullptr)
{
    AudioSys::GetSingleton()->PlayMusic("data/music/british.mp3", true);
    RenderSys* renderSys = RenderSys::GetSingleton();

    mMainGroup = new GroupWidget(0, 0);
    AddChild(mMainGroup, ADD_AT_END);

    mMissionMenu = new TextMenuWidget(0, 0, Typewriter(30));
    mMissionMenu->SetListener(this);
    // The menu holds exactly VISIBLE_ROW_COUNT items with ids from 0; scrolling changes only their
    // text, so an item id is a screen position, not a mission index.
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
        mMissionMenu->AddItem("", i);
    mMissionMenu->SetSizeX(250);

    mHighlightFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
    mHighlightFrame->SetColour(Colour(0.35f, 0.41f, 0.22f, 1.0f));

    GroupWidget* listGroup = new GroupWidget(0, 0);
    listGroup->AddChild(mHighlightFrame, ADD_AT_END);
    listGroup->AddChild(mMissionMenu, ADD_AT_END);
    mMainGroup->AddChild(listGroup, ADD_AT_END);
    // Each snap makes listGroup cover what it holds so far: the scroll bar is placed against the
    // menu's right edge, and the metal frame then wraps the menu and the scroll bar together.
    listGroup->SnapToChildren();
    mScrollBar = VerticalScrollBarWidget::Create(listGroup->GetX() + listGroup->GetSizeX() + 10, listGroup->GetY(),
                                                 listGroup->GetSizeY(), 0, "data/gui/scrollbars/test2");
    mScrollBar->SetListener(this);
    listGroup->AddChild(mScrollBar, ADD_AT_END);
    listGroup->SnapToChildren();
    mListFrame = FrameWidget::Create(0, 0, 0, 0, METAL);
    mListFrame->Frame(listGroup, 10, 10);
    listGroup->AddChild(mListFrame, ADD_AT_FRONT);
    listGroup->SnapToChildren();
    listGroup->SetTooltip(tutorial ? "Choose a tutorial." : "Choose a map.");

    mPreviewFrame = FrameWidget::Create(0, 0, 0, 0, METAL);
    mMainGroup->AddChild(mPreviewFrame, ADD_AT_FRONT);

    mOptionsPanel = new GroupWidget(0, 0);
    GroupWidget* options = new GroupWidget(0, 0);
    // Filled now so that its size is known when the panel is framed; mSideGroup, made here, is
    // also needed later to place the preview.
    BuildOptions(options);

    const int listFrameRight = mListFrame->GetX() + mListFrame->GetSizeX();
    // In a tutorial the description box takes the spot to the right of the list where the options
    // panel goes; that panel is hidden below.
    if (tutorial)
    {
        GroupWidget* descriptionGroup = new GroupWidget(0, 0);
        mDescription = new WrappedTextWidget(0, 0, 240, "", Typewriter(20), Colour(0.7f, 0.7f, 0.7f, 1.0f));
        FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, METAL);
        const Font* font = mDescription->GetFont();
        // The description is still empty, so the frame is sized by hand: 240 wide and ten font
        // lines tall, or zero tall without a font.
        frame->Frame(mDescription->GetX(), mDescription->GetY(), 240, 10 * (font ? font->GetHeight() : 0), 30, 20);
        descriptionGroup->AddChild(frame, ADD_AT_END);
        descriptionGroup->AddChild(mDescription, ADD_AT_END);
        descriptionGroup->SnapToChildren();
        descriptionGroup->SetX(listFrameRight + 20);
        descriptionGroup->SetY(mListFrame->GetY());
        mMainGroup->AddChild(descriptionGroup, ADD_AT_END);
    }

    // Loads the missions and selects the first, before the row count is used for the scroll bar.
    PopulateRows();

    options->SnapToChildren();
    FrameWidget* optionsFrame = FrameWidget::Create(0, 0, 0, 0, METAL);
    optionsFrame->Frame(options, 40, 20);
    mOptionsPanel->AddChild(optionsFrame, ADD_AT_FRONT);
    mOptionsPanel->AddChild(options, ADD_AT_END);
    mMainGroup->AddChild(mOptionsPanel, ADD_AT_END);
    mOptionsPanel->SnapToChildren();
    mOptionsPanel->SetX(listFrameRight + 20);
    mOptionsPanel->SetY(mListFrame->GetY());
    if (tutorial)
    {
        mOptionsPanel->SetVisible(false);
        options->SetVisible(false);
    }

    // Snapping before the title is placed centres it over the list and panels; it stands 50 pixels
    // above them.
    mMainGroup->SnapToChildren();
    TextWidget* title = new TextWidget(0, 0, tutorial ? "Choose Tutorial" : "Set Up Versus Match", Typewriter(32));
    title->SetX(mMainGroup->GetX() + (mMainGroup->GetSizeX() - title->GetSizeX()) / 2);
    title->SetY(mMainGroup->GetY() - 50 - title->GetSizeY());
    FrameWidget* titleFrame = FrameWidget::Create(0, 0, 0, 0, METAL);
    titleFrame->Frame(title, 30, 5);
    mMainGroup->AddChild(title, ADD_AT_END);
    mMainGroup->AddChild(titleFrame, ADD_AT_FRONT);

    // Still the bottom of the list and panels, since the title went above; Cancel is left-aligned
    // and Start right-aligned with them.
    const int buttonsY = mMainGroup->GetY() + mMainGroup->GetSizeY() + 20;
    mCancelButton = new ClickableTextWidget(mMainGroup->GetX(), buttonsY, "Cancel", Typewriter(30));
    mCancelButton->SetListener(this);
    mStartButton = new ClickableTextWidget(0, buttonsY, "Start", Typewriter(30));
    mStartButton->SetX(mMainGroup->GetX() + mMainGroup->GetSizeX() - mStartButton->GetSizeX());
    mStartButton->SetListener(this);
    mMainGroup->AddChild(mCancelButton, ADD_AT_END);
    mMainGroup->AddChild(mStartButton, ADD_AT_END);

    mMainGroup->SnapToChildren();
    // Centres everything: a 1024-pixel screen and an 800-pixel group give x = 112. The canvas is
    // then framed around the final position.
    mMainGroup->SetX((renderSys->GetScreenSizeX() - mMainGroup->GetSizeX()) / 2);
    mMainGroup->SetY((renderSys->GetScreenSizeY() - mMainGroup->GetSizeY()) / 2);
    FrameWidget* canvas = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/canvas");
    canvas->Frame(mMainGroup, 20, 20);
    AddChild(canvas, ADD_AT_FRONT);

    // The scroll value is the first visible row: 12 missions shown 8 at a time give a maximum of
    // 4, which shows rows 4 to 11; with fewer missions the maximum is 0.
    const int overflow = GetRowCount() - VISIBLE_ROW_COUNT;
    mScrollBar->SetMaxValue(overflow > 0 ? overflow : 0);
    // Must come last: it reads the start button, scroll bar, side group and menu, and builds the
    // first preview.
    Refresh();
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_FRONTEND);
}

ChooseVersusMapScreen::~ChooseVersusMapScreen()
{
    DeletePreview();
    for (MissionInfo* mission : mMissions)
        delete mission;
}

void ChooseVersusMapScreen::BuildOptions(GroupWidget* options)
{
    mSideGroup = new ButtonGroupWidget(0, 0);
    mSideGroup->SetListener(this);
    // Each button starts at the group's current width, so the second sits 14 pixels after the
    // first; their values are teams, which Start casts back to Team.
    mSideGroup->AddButton(OptionButton(mSideGroup->GetSizeX(), "data/gui/allies.png", "Play as the Allied Forces."),
                          TEAM_ALLIES);
    mSideGroup->AddButton(
        OptionButton(mSideGroup->GetSizeX() + 14, "data/gui/central.png", "Play as the Central Army."), TEAM_AXIS);
    mSideGroup->SnapToChildren();
    options->AddChild(mSideGroup, ADD_AT_END);

    mOpponentGroup = new ButtonGroupWidget(0, 0);
    mOpponentGroup->SetListener(this);
    struct Opponent
    {
        const char* picture;
        const char* tooltip;
        Player::Type type;
    };
    // The button values are Player::Type values, which Start and ButtonGroupWidget_ValueChanged
    // cast back.
    const Opponent opponents[] = {
        {"data/gui/opponent_ai.png", "Play against the computer.", Player::TYPE_CPU},
        {"data/gui/opponent_remote.png", "Play over the network (TCP/IP).", Player::TYPE_REMOTE_USER},
        {"data/gui/opponent_hotseat.png", "Play hotseat against someone on the same computer.",
         Player::TYPE_LOCAL_USER},
    };
    for (const Opponent& opponent : opponents)
    {
        // Placed 7 pixels past the group's right edge as measured after the last snap, so the
        // buttons form a row.
        const int x = mOpponentGroup->GetX() + mOpponentGroup->GetSizeX() + 7;
        mOpponentGroup->AddButton(OptionButton(x, opponent.picture, opponent.tooltip), opponent.type);
        mOpponentGroup->SnapToChildren();
    }
    mOpponentGroup->SetY(mSideGroup->GetY() + mSideGroup->GetSizeY() + 24);
    options->AddChild(mOpponentGroup, ADD_AT_END);

    mFogBox = new CheckBoxWidget(0, mOpponentGroup->GetY() + mOpponentGroup->GetSizeY() + 24);
    mFogBox->SetChecked(mOptions.GetFogOfWar());
    mFogBox->SetListener(this);
    options->AddChild(mFogBox, ADD_AT_END);
    TextWidget* label = new TextWidget(0, 0, "Fog of War", Typewriter(24));
    label->SetX(mFogBox->GetX() + mFogBox->GetSizeX() + 8);
    label->SetY(mFogBox->GetY() + mFogBox->GetSizeY() / 2 - label->GetSizeY() / 2);
    options->AddChild(label, ADD_AT_END);
}

void ChooseVersusMapScreen::PopulateRows()
{
    const std::string folder = mTutorial ? "data/missions/tutorial/" : "data/missions/versus/";
    FindFiles::FileInfo info;
    // Each match that is not a folder and that LoadFromMisFile returns becomes one row, in the
    // order the search finds them; files that fail to load are left out.
    for (bool found = FindFiles::MyFindFirstFile(folder, "*.mis", info); found;
         found = FindFiles::MyFindNextFile(info))
    {
        if (info.IsFolder())
            continue;
        if (MissionInfo* mission = MissionInfo::LoadFromMisFile(info.GetName()))
            mMissions.push_back(mission);
    }
    // The first mission is chosen from the start; with none, nothing is.
    mSelectedRow = mMissions.empty() ? -1 : 0;
}

void ChooseVersusMapScreen::Refresh()
{
    mScrollBar->SetVisible(GetRowCount() > VISIBLE_ROW_COUNT);
    // Hidden first, so a selected row that is scrolled out of view leaves no highlight.
    mHighlightFrame->SetVisible(false);
    for (int i = 0; i < VISIBLE_ROW_COUNT; ++i)
    {
        const int row = mFirstVisibleRow + i;
        ClickableTextWidget* item = mMissionMenu->GetItemWidget(i);
        // Rows past the last mission are blanked; TextMenuWidget_Activated ignores them.
        item->SetText(row < GetRowCount() ? mMissions[row]->GetName() : std::string());
        item->SetSizeX(mMissionMenu->GetSizeX());
        item->SetStuckDown(row == mSelectedRow);
        if (row == mSelectedRow)
        {
            mHighlightFrame->Frame(item, 0, 0);
            mHighlightFrame->SetVisible(true);
        }
    }
    if (mDescription)
        mDescription->SetText(mSelectedRow >= 0 ? mMissions[mSelectedRow]->GetDescription() : std::string());
    // With no mission found nothing is selected, and Start cannot be pressed.
    mStartButton->SetDisabled(mSelectedRow < 0);
    // A fog change or a scroll keeps the same row, so the preview is not rebuilt then.
    if (mSelectedRow != mPreviewedRow)
        RebuildPreview();
}

void ChooseVersusMapScreen::DeletePreview()
{
    // The minimap is deleted before the view it was built from.
    delete mPreviewMap;
    mPreviewMap = nullptr;
    delete mPreviewView;
    mPreviewView = nullptr;
    mPreviewedRow = -1;
}

void ChooseVersusMapScreen::RebuildPreview()
{
    DeletePreview();
    mPreviewFrame->SetVisible(false);
    if (mSelectedRow < 0)
        return;
    // Always the whole map: the preview shows no fog, whatever the box says.
    Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    Game* game = Game::LoadMap(mMissions[mSelectedRow], types, decks, GameOptions(), nullptr);
    // On failure mPreviewedRow stays -1, so every later Refresh tries to load this map again.
    if (!game)
        return;
    mPreviewView = new GameView(game, false);
    mPreviewMap = new MiniMapView2(mPreviewView, 300, 144);
    mPreviewMap->SetFrontendMode();
    // 40 pixels left of the side buttons, with its bottom 10 pixels below the menu's bottom.
    mPreviewMap->SetX(mSideGroup->GetX() - 40);
    mPreviewMap->SetY(mMissionMenu->GetY() + mMissionMenu->GetSizeY() - mPreviewMap->GetSizeY() + 10);
    mPreviewedRow = mSelectedRow;
    mPreviewFrame->Frame(mPreviewMap, 0, 0);
    mPreviewFrame->SetVisible(true);
}

void ChooseVersusMapScreen::Update(float dt)
{
    if (mPreviewMap)
        mPreviewMap->Update(dt);
    GroupWidget::Update(dt);
}

void ChooseVersusMapScreen::Render() const
{
    GroupWidget::Render();
    if (mPreviewMap)
        mPreviewMap->Render();
}

bool ChooseVersusMapScreen::OnKeyDown(int, char)
{
    return false;
}

void ChooseVersusMapScreen::TextMenuWidget_Activated(int id)
{
    // Item ids are screen positions: with the first visible row at 3, item 2 selects mission row
    // 5.
    const int row = id + mFirstVisibleRow;
    if (row >= GetRowCount())
        return;
    mSelectedRow = row;
    Refresh();
}

void ChooseVersusMapScreen::VerticalScrollBarWidget_ValueChanged(VerticalScrollBarWidget*, int value)
{
    if (value == mFirstVisibleRow)
        return;
    mFirstVisibleRow = value;
    Refresh();
}

void ChooseVersusMapScreen::ButtonGroupWidget_ValueChanged(ButtonGroupWidget* group, int value)
{
    if (group != mOpponentGroup)
        return;
    // Hotseat hides the side choice; Start then gives both teams TYPE_LOCAL_USER, whichever side
    // the hidden group holds.
    const bool hotseat = value == Player::TYPE_LOCAL_USER;
    mSideGroup->SetDisabled(hotseat);
    mSideGroup->SetVisible(!hotseat);
}

void ChooseVersusMapScreen::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mCancelButton)
    {
        // The main menu for tutorials, the versus menu otherwise.
        if (mTutorial)
            ReplaceScreen(this, new MainMenuScreen());
        else
            ReplaceScreen(this, new VersusMenuScreen());
    }
    else if (button == mStartButton)
    {
        Start();
    }
    else if (button == mFogBox)
    {
        mOptions.SetFogOfWar(mFogBox->IsChecked());
        Refresh();
    }
}

void ChooseVersusMapScreen::Start()
{
    if (mSelectedRow < 0)
        return;
    const Team team = static_cast<Team>(mSideGroup->GetValue());
    const Player::Type opponent = static_cast<Player::Type>(mOpponentGroup->GetValue());
    Player::Type types[TEAM_COUNT];
    // Indexed by team: the local player takes the chosen side and the opponent's type goes to the
    // other side.
    types[team] = Player::TYPE_LOCAL_USER;
    types[GetOppositeTeam(team)] = opponent;
    Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
    Game* game = Game::LoadMap(mMissions[mSelectedRow], types, decks, mOptions, nullptr);
    if (!game)
    {
        // The screen stays disabled while the popup is up; PopupWidget_ItemActivated removes it
        // and enables the screen again.
        mPopup = new PopupWidget("The map could not be loaded.", {PopupWidget::Item("Ok", 0, 0)}, this);
        mPopupText = "The map could not be loaded.";
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mPopup, ADD_AT_END);
        SetDisabled(true);
        return;
    }
    if (opponent == Player::TYPE_REMOTE_USER)
    {
        // The loaded game goes to WaitForConnect while this screen stays disabled;
        // WaitForConnect_Cancel re-enables it.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new WaitForConnect(game, this), ADD_AT_END);
        SetDisabled(true);
        return;
    }
    Gui* gui = Gui::GetSingleton();
    // From here on, only the local game and gui pointers are used, none of this screen's members.
    gui->GetTopLevelGroupWidget()->RemoveChild(this);
    gui->HideMenuScene();
    new GameView(game, true);
}

void ChooseVersusMapScreen::WaitForConnect_Connected()
{
}

void ChooseVersusMapScreen::WaitForConnect_Cancel()
{
    // Undoes the SetDisabled from Start for a remote opponent.
    SetDisabled(false);
}

void ChooseVersusMapScreen::PopupWidget_ItemActivated(PopupWidget* popup, int)
{
    // Closes the failure popup from Start, whichever item was chosen, and re-enables the screen.
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup);
    mPopup = nullptr;
    mPopupText.clear();
    SetDisabled(false);
}
