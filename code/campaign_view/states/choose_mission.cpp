/*
 * Lets the player pick the next mission on the campaign map. With no mission chosen, only the
 * flags, the rank and a quit button show. Clicking a flag loads a preview match to draw the
 * mission's mini map and opens a centred briefing with its name, objective, the deck builder and
 * Start and Cancel. Start loads the real match with the player's chosen cards against a computer
 * side and removes the map. Popups disable this state and the map until they are answered.
 */
#include "campaign_view/states/choose_mission.h"

#include "campaign_view/campaign_view.h"
#include "campaign_view/mission_flag.h"
#include "frontend/deck_builder_screen.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/mission_info.h"
#include "game/player.h"
#include "game_view/game_view.h"
#include "game_view/mini_map_view2.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"

#include <vector>

namespace CampaignViewStates
{
    const char* const ChooseMission::LOAD_FAILURE_TEXT = "This mission could not be loaded.";
    const int ChooseMission::OBJECTIVE_FRAME_HEIGHT;
    const int ChooseMission::OBJECTIVE_TEXT_WIDTH;

    namespace
    {
        const char* const METAL_FRAME = "data/gui/frames/metal";
        const char* const CANVAS_FRAME = "data/gui/frames/canvas";

        const int OBJECTIVE_FRAME_WIDTH = 320;
        const int OBJECTIVE_TEXT_LEFT = 12;
        const int MINI_MAP_LEFT = 10;
        // Room between the objective's frame and the mini map's.
        const int MINI_MAP_GAP = 29;
        const int MINI_MAP_WIDTH = 300;
        const int MINI_MAP_HEIGHT = 144;

        // Item ids of the quit question; the load-failure popup's single Ok item also has id 0.
        const int QUIT_ANSWER_YES = 0;
        const int QUIT_ANSWER_NO = 1;

        const Colour WHITE(1.0f, 1.0f, 1.0f, 1.0f);
        const Colour GREY(0.7f, 0.7f, 0.7f, 1.0f);
    }

    ChooseMission::ChooseMission(CampaignView* campaignView)
        : CampaignViewState(campaignView), mSelectedFlag(nullptr), mPanel(nullptr), mTitle(nullptr),
          mObjectiveFrame(nullptr), mObjectiveText(nullptr), mPreviewView(nullptr), mMiniMapPlace(nullptr), mMiniMap(nullptr),
          mDeckBuilder(nullptr), mStartButton(nullptr), mCancelButton(nullptr), mBriefingGroup(nullptr),
          mQuitButton(nullptr), mQuitGroup(nullptr), mPopupAsksToQuit(false)
    {
        RenderSys* renderSys = RenderSys::GetSingleton();
        FontManager* fonts = renderSys->GetFontManager();
        const int screenWidth = renderSys->GetScreenSizeX();
        const int screenHeight = renderSys->GetScreenSizeY();

        // The briefing and the quit button live in two groups shown by turns: one is visible
        // exactly when the other is hidden.
        mBriefingGroup = new GroupWidget(0, 0);
        AddChild(mBriefingGroup, ADD_AT_END);
        mQuitGroup = new GroupWidget(0, 0);
        AddChild(mQuitGroup, ADD_AT_END);

        // The panel: the mission's name, its objective and the place of the
        // mini map, each framed.
        mPanel = new GroupWidget(0, 0);
        mTitle = new TextWidget(0, 0, "Mission", fonts->GetFont("typewriter", 36), WHITE);
        const int top = mTitle->GetY() + mTitle->GetSizeY() + 30;
        mObjectiveFrame = FrameWidget::Create(0, top, OBJECTIVE_FRAME_WIDTH, OBJECTIVE_FRAME_HEIGHT, METAL_FRAME);
        mPanel->AddChild(mObjectiveFrame, ADD_AT_END);
        const Font* objectiveFont = fonts->GetFont("typewriter", 20);
        // The objective text starts one line of its font below the frame's top edge.
        mObjectiveText = new WrappedTextWidget(OBJECTIVE_TEXT_LEFT, top + TextHeight(objectiveFont),
                                               OBJECTIVE_TEXT_WIDTH, "", objectiveFont, GREY);
        mMiniMapPlace = new GroupWidget(MINI_MAP_LEFT, top + OBJECTIVE_FRAME_HEIGHT + MINI_MAP_GAP);
        mMiniMapPlace->SetSizeX(MINI_MAP_WIDTH);
        mMiniMapPlace->SetSizeY(MINI_MAP_HEIGHT);
        mPanel->AddChild(mMiniMapPlace, ADD_AT_END);
        FrameWidget* miniMapFrame = FrameWidget::Create(0, 0, 0, 0, METAL_FRAME);
        // The frame is fitted round the empty place with no margin; the mini map itself is drawn
        // there later, by hand.
        miniMapFrame->Frame(mMiniMapPlace, 0, 0);
        mPanel->AddChild(miniMapFrame, ADD_AT_END);
        mPanel->AddChild(mTitle, ADD_AT_END);
        mPanel->AddChild(mObjectiveText, ADD_AT_END);
        mPanel->SnapToChildren();
        mPanel->SetX(0);
        mPanel->SetY(0);
        mBriefingGroup->AddChild(mPanel, ADD_AT_END);

        mQuitButton = new ImageButtonWidget(
            0, 0, renderSys->GetImageManager()->GetImage("data/gui/campaign_map/quit.png"));
        // The shortcut only matters with the briefing closed, because the quit group is hidden
        // while the briefing is open.
        mQuitButton->SetKeyboardShortcut(SDLK_ESCAPE, false, false, false);
        mQuitButton->SetX(screenWidth - mQuitButton->GetSizeX() - 8);
        mQuitButton->SetY(8);
        mQuitButton->SetListener(this);
        mQuitGroup->AddChild(mQuitButton, ADD_AT_END);

        // The deck builder sits 10 pixels right of the panel, level with the objective frame.
        mDeckBuilder = new DeckBuilderScreen(campaignView->GetCampaignProgress());
        mDeckBuilder->SetX(mPanel->GetX() + mPanel->GetSizeX() + 10);
        mDeckBuilder->SetY(top);
        mBriefingGroup->AddChild(mDeckBuilder, ADD_AT_END);

        // Both buttons share one row under everything, "Start Mission" at
        // the right and "Cancel" at the left.
        const Font* buttonFont = fonts->GetFont("typewriter", 30);
        mStartButton = new ClickableTextWidget(0, 0, "Start Mission", buttonFont);
        mStartButton->SetListener(this);
        // Snapping first lets the row sit 10 pixels below the panel and deck builder together,
        // with Start's right edge on the group's right edge.
        mBriefingGroup->SnapToChildren();
        const int buttonRow = mBriefingGroup->GetY() + mBriefingGroup->GetSizeY() + 10;
        mStartButton->SetX(mBriefingGroup->GetX() + mBriefingGroup->GetSizeX() - mStartButton->GetSizeX());
        mStartButton->SetY(buttonRow);
        mBriefingGroup->AddChild(mStartButton, ADD_AT_END);
        mCancelButton = new ClickableTextWidget(0, 0, "Cancel", buttonFont);
        mCancelButton->SetListener(this);
        mCancelButton->SetX(mBriefingGroup->GetX());
        mCancelButton->SetY(buttonRow);
        mBriefingGroup->AddChild(mCancelButton, ADD_AT_END);
        mBriefingGroup->SnapToChildren();

        FrameWidget* titleBar = FrameWidget::Create(0, 0, 0, 0, METAL_FRAME);
        // The title bar spans the title's row across the whole briefing's width.
        titleBar->Frame(mTitle->GetX(), mTitle->GetY(), mBriefingGroup->GetSizeX(), mTitle->GetSizeY(), 0, 10);
        mBriefingGroup->AddChild(titleBar, ADD_AT_FRONT);
        mBriefingGroup->SnapToChildren();
        FrameWidget* canvas = FrameWidget::Create(0, 0, 0, 0, CANVAS_FRAME);
        // The canvas is fitted round the whole briefing group, title bar included.
        canvas->Frame(mBriefingGroup, 10, 10);
        mBriefingGroup->AddChild(canvas, ADD_AT_FRONT);
        mBriefingGroup->SnapToChildren();

        // Centred on the screen: a 1024x768 screen and an 800x600 briefing give x 112 and y 84.
        mBriefingGroup->SetX((screenWidth - mBriefingGroup->GetSizeX()) / 2);
        mBriefingGroup->SetY((screenHeight - mBriefingGroup->GetSizeY()) / 2);

        SnapToChildren();
        // The state starts with only the map, the flags, the quit button and the rank showing.
        mBriefingGroup->SetVisible(false);
        mQuitGroup->SetVisible(true);
        campaignView->ShowRank();
    }

    ChooseMission::~ChooseMission()
    {
        // The mini map and the preview view are not children, so nothing else frees them.
        DeletePreview();
    }

    void ChooseMission::Update(float dt)
    {
        GroupWidget::Update(dt);
        if (mMiniMap != nullptr)
            mMiniMap->Update(dt);
    }

    void ChooseMission::Render() const
    {
        GroupWidget::Render();
        // Over the panel: the mini map is no child of it.
        if (mMiniMap != nullptr)
            mMiniMap->Render();
    }

    bool ChooseMission::OnKeyDown(int key, char ascii)
    {
        // Escape closes a briefing; without one it reaches the quit button.
        if (IsBriefingShown() && key == SDLK_ESCAPE)
        {
            Cancel();
            return true;
        }
        return GroupWidget::OnKeyDown(key, ascii);
    }

    void ChooseMission::MissionFlag_MouseEnter(MissionFlag* flag)
    {
        // While a briefing is open, pointing at other flags neither lights nor clears rings, so
        // the chosen flag keeps its ring.
        if (!IsBriefingShown())
            flag->Select();
    }

    void ChooseMission::MissionFlag_MouseExit(MissionFlag* flag)
    {
        if (!IsBriefingShown())
            flag->Unselect();
    }

    void ChooseMission::MissionFlag_Click(MissionFlag* flag)
    {
        // Clicks are ignored while a briefing is open; Cancel must close it first.
        if (!IsBriefingShown())
            SelectMission(flag);
    }

    void ChooseMission::ButtonWidget_Activated(ButtonWidget* button)
    {
        // Buttons are told apart by pointer; any other button does nothing.
        if (button == mStartButton)
            Play();
        else if (button == mCancelButton)
            Cancel();
        else if (button == mQuitButton)
            DisplayConfirmQuitPopup();
    }

    void ChooseMission::PopupWidget_ItemActivated(PopupWidget* popup, int id)
    {
        // The disabling done by AskWithPopup is undone before the answer is acted on.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(popup, true);
        SetDisabled(false);
        GetCampaignView()->SetDisabled(false);
        // Only the quit question acts on the id: the load-failure popup's Ok also has id 0, the
        // same as Yes, and must not quit.
        if (!mPopupAsksToQuit)
            return;
        if (id == QUIT_ANSWER_YES)
            Quit();
        else if (id != QUIT_ANSWER_NO)
            ASSERT(false);
    }

    void ChooseMission::SelectMission(MissionFlag* flag)
    {
        if (flag == mSelectedFlag)
            return;
        // Closes any earlier briefing and frees its preview before a new one is built.
        UnselectMission();

        CampaignView* campaignView = GetCampaignView();
        // The flag's id indexes the campaign's unlocked missions.
        const MissionInfo* mission = campaignView->GetCampaignProgress()->GetUnlockedMissionInfo(flag->GetId());

        // The preview is a match of its own, both sides local, only to draw
        // the mini map.
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        // The preview is loaded without the campaign progress, unlike the real match in Play.
        Game* preview = Game::LoadMap(mission, types, decks, GameOptions(), nullptr);
        if (preview == nullptr)
        {
            // After a failure the briefing stays closed and no flag is chosen, because
            // UnselectMission has already run.
            AskWithPopup(LOAD_FAILURE_TEXT, false);
            return;
        }

        flag->Select();
        mSelectedFlag = flag;
        mTitle->SetText(mission->GetName());
        mTitle->SetX((RenderSys::GetSingleton()->GetScreenSizeX() - mTitle->GetSizeX()) / 2);
        mObjectiveText->SetText("Objective:\n\n" + mission->GetDescription());

        mPreviewView = new GameView(preview, false);
        // The mini map draws from the preview's view at the size its place was given.
        mMiniMap = new MiniMapView2(mPreviewView, MINI_MAP_WIDTH, MINI_MAP_HEIGHT);
        mMiniMap->SetFrontendMode();
        mMiniMap->SetX(mMiniMapPlace->GetX());
        mMiniMap->SetY(mMiniMapPlace->GetY());

        mBriefingGroup->SetVisible(true);
        mQuitGroup->SetVisible(false);
        campaignView->HideRank();
    }

    void ChooseMission::UnselectMission()
    {
        if (mSelectedFlag != nullptr)
        {
            mSelectedFlag->Unselect();
            mSelectedFlag = nullptr;
        }
        mBriefingGroup->SetVisible(false);
        mQuitGroup->SetVisible(true);
        GetCampaignView()->ShowRank();
        DeletePreview();
    }

    void ChooseMission::Play()
    {
        if (mSelectedFlag == nullptr)
            return;
        CampaignView* campaignView = GetCampaignView();
        CampaignProgress* progress = campaignView->GetCampaignProgress();
        const MissionInfo* mission = progress->GetUnlockedMissionInfo(mSelectedFlag->GetId());

        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_CPU};
        // The player's deck holds fresh cards of the ones chosen, in the
        // order they were won; the computer plays without cards.
        Deck* playerDeck = new Deck();
        // Cards go in the order the progress holds them: with cards 0 to 4 and only 1 and 3 in the
        // deck, the deck gets fresh copies of those two, in that order.
        for (int i = 0; i < progress->GetCardCount(); ++i)
        {
            if (!progress->IsCardInDeck(i))
                continue;
            // A card the factory cannot make is left out, and the match still loads.
            if (Card* card = CardFactory::GetSingleton()->CreateCard(progress->GetCard(i)->GetName()))
                playerDeck->AddCard(card);
        }
        Deck* decks[TEAM_COUNT] = {playerDeck, new Deck()};
        Game* game = Game::LoadMap(mission, types, decks, GameOptions(), progress);
        if (game == nullptr)
        {
            // A failed load leaves the briefing open, so the player can try again or cancel.
            AskWithPopup(LOAD_FAILURE_TEXT, false);
            return;
        }

        // The view and this state go at the top-level group's next update;
        // the match carries the progress from here on.
        Gui* gui = Gui::GetSingleton();
        gui->GetTopLevelGroupWidget()->RemoveChild(campaignView, true);
        gui->HideMenuScene();
        new GameView(game, true);
    }

    void ChooseMission::Cancel()
    {
        UnselectMission();
    }

    void ChooseMission::Quit()
    {
        GetCampaignView()->Quit();
    }

    void ChooseMission::DisplayConfirmQuitPopup()
    {
        AskWithPopup("Exit campaign?", true);
    }

    bool ChooseMission::IsBriefingShown() const
    {
        return mBriefingGroup->IsVisible();
    }

    void ChooseMission::AskWithPopup(const char* text, bool question)
    {
        std::vector<PopupWidget::Item> items;
        if (question)
        {
            items.push_back(PopupWidget::Item("Yes", QUIT_ANSWER_YES, 0));
            items.push_back(PopupWidget::Item("No", QUIT_ANSWER_NO, 0));
        }
        else
        {
            items.push_back(PopupWidget::Item("Ok", 0, 0));
        }
        // Remembered for PopupWidget_ItemActivated, which cannot tell the two kinds of popup apart
        // by id.
        mPopupAsksToQuit = question;
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(new PopupWidget(text, items, this), ADD_AT_END);
        // This state and the map stay disabled until the popup is answered, so flags and buttons
        // cannot be used behind it.
        SetDisabled(true);
        GetCampaignView()->SetDisabled(true);
    }

    void ChooseMission::DeletePreview()
    {
        // The mini map is deleted first because it was built on the preview view; clearing both
        // pointers makes a later call delete nothing.
        delete mMiniMap;
        mMiniMap = nullptr;
        delete mPreviewView;
        mPreviewView = nullptr;
    }
}
