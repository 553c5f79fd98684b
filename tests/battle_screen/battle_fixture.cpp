#include "battle_fixture.h"

#include "game/game.h"
#include "game_view/game_view.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/widget.h"
#include "gui/gui.h"
#include "input/mouse.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "support/screen/game_folder.h"
#include "support/screen/screen_services.h"
#include "support/test_paths.h"
#include "support/versus_mission.h"

#include <SDL.h>

#include <filesystem>

namespace
{
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
}

void BattleScreenTest::SetUp()
{
    namespace fs = std::filesystem;
    // The folder name joins suite and test name. Parameterised names hold '/', so "Suite/Inst" and
    // "Name/0" become "Suite-Inst-Name-0", one flat folder instead of a nested path.
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
        if (c == '/')
            c = '-';
    mFolder = TestPaths::MakeScratchFolder(name);
    // The content is rebuilt with this test's left-out set, so GetColour and NameOf answer only
    // for pictures that are really present.
    mContent = BattleContent(GetLeftOut());
    // With nothing left out, the shared whole content is linked instead of being written again; a
    // test of the skipping writes its own reduced copy.
    if (GetLeftOut().empty())
        LinkWholeContent(mFolder);
    else
        mContent.Write(mFolder);
    LinkDataFiles(mFolder, {"fonts/typewriter.ttf", "tables.txt", "cards.txt"});
    LinkBuiltDataFiles(mFolder, {"missions"});
    // Content paths are relative ("data/..."), so the process must work inside the test's folder;
    // the old folder is kept for TearDown.
    mPreviousFolder = fs::current_path().string();
    fs::current_path(mFolder);
    // A test that starts the program's own services returns here, with its folder already in
    // place.
    if (!StartsServices())
        return;

    ASSERT_TRUE(ScreenServices::StartAll(ScreenServices::WITHOUT_CARDS));
}

void BattleScreenTest::LinkWholeContent(const std::string& folder)
{
    namespace fs = std::filesystem;
    // The whole content is written once for the program; each test links
    // its folders.
    static const std::string whole = [] {
        // A static local is initialised once per program, so the whole content is written to one
        // shared folder only on the first call.
        const std::string shared = TestPaths::MakeScratchFolder("battle-content");
        BattleContent().Write(shared);
        return shared;
    }();
    fs::create_directories(folder + "/data");
    // Each top-level entry under the shared data folder is linked by name into this test's data
    // folder.
    for (const auto& entry : fs::directory_iterator(whole + "/data"))
        fs::create_directory_symlink(entry.path(), folder + "/data/" + entry.path().filename().string());
}

void BattleScreenTest::TearDown()
{
    // Nothing was started by the fixture, so there is only the working folder to restore.
    if (!StartsServices())
    {
        std::error_code error;
        // The error_code overload keeps a failure to change folders from throwing during teardown.
        std::filesystem::current_path(mPreviousFolder, error);
        return;
    }
    // Services stop first, while the folder they read from is still current.
    ScreenServices::StopAll();
    std::error_code error;
    std::filesystem::current_path(mPreviousFolder, error);
}

Game* BattleScreenTest::LoadMission(const std::string& name, bool fog, int axisType)
{
    // The allies are always the local user; axisType is cast straight to Player::Type.
    return LoadShippedVersusMission(name, Player::TYPE_LOCAL_USER, static_cast<Player::Type>(axisType), fog);
}

Game* BattleScreenTest::MakeEmptyMatch(int tileCountX, int tileCountY)
{
    return Game::CreateNewMap(tileCountX, tileCountY);
}

std::string BattleScreenTest::NameOf(const Image* image) const
{
    // The map is filled on the first call, after the services and image manager exist; mNames is
    // mutable so a const method can cache it. An image of no content path gives "".
    if (mNames.empty())
    {
        ImageManager* images = RenderSys::GetSingleton()->GetImageManager();
        for (const auto& picture : mContent.GetPictures())
            mNames[images->GetImage(picture.first)] = picture.first;
    }
    auto found = mNames.find(image);
    return found == mNames.end() ? std::string() : found->second;
}

Picture BattleScreenTest::DrawFrame(const std::string& name, const Widget& widget, float grey) const
{
    RenderSys* render = RenderSys::GetSingleton();
    // Clearing to the given grey makes parts the widget leaves undrawn show as that grey in the
    // capture.
    render->Clear(grey, grey, grey);
    widget.Render();
    render->Flip();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("battle-" + name));
    return frame;
}

bool BattleScreenTest::RunUntilTurnRests(const Game& game, GameView& view)
{
    // Resting needs all three at once: the match in its turn state, the view in TurnInProgress,
    // and no state waiting to switch in.
    auto resting = [&] {
        return game.GetCurrentState() == Game::STATE_TURN_IN_PROGRESS &&
               dynamic_cast<GameViewStates::TurnInProgress*>(view.GetState()) && !view.IsStateQueued();
    };
    // At most 600 updates of 0.016 s, about 9.6 s of screen time; the final check also counts a
    // rest reached on the last frame.
    for (int frame = 0; frame < 600 && !resting(); ++frame)
        view.Update(0.016f);
    return resting();
}

void BattleScreenTest::MovePointer(int x, int y)
{
    // The move goes through the display's real input. The loop feeds every pending SDL event to
    // the GUI and updates the mouse until it reports exactly (x, y), giving up after the WaitUntil
    // limit of 5000.
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y));
    Mouse* mouse = Mouse::GetSingleton();
    ASSERT_TRUE(WaitUntil(
        [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event))
                Gui::GetSingleton()->ProcessSDLEvent(event);
            mouse->Update();
            return mouse->GetX() == x && mouse->GetY() == y;
        },
        5000));
}

Picture BattleScreenTest::DrawPointer() const
{
    RenderSys* render = RenderSys::GetSingleton();
    // A black ground lets the pointer picture's flat colour stand out.
    render->Clear(0.0f, 0.0f, 0.0f);
    Gui::GetSingleton()->Render();
    render->Flip();
    return CaptureShownFrame();
}
