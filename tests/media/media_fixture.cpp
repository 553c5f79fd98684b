#include "media_fixture.h"

#include "rendering/render_sys.h"
#include "support/screen/game_folder.h"
#include "support/test_paths.h"

#include <filesystem>
#include <unistd.h>

namespace
{
    // Opening the display takes a good part of a second, so the tests share
    // one, closed after the last of them (tests that close it themselves
    // leave the next test to open it again).
    class SharedDisplay : public ::testing::Environment
    {
    public:
        void TearDown() override { RenderSys::ShutDown(); }
    };

    // The one X server of this test program; every test opens the display
    // on it. Environments end in the reverse order: the display first.
    ::testing::Environment* const gServer = ::testing::AddGlobalTestEnvironment(new InProcessDisplay());
    ::testing::Environment* const gDisplay = ::testing::AddGlobalTestEnvironment(new SharedDisplay());
}

void DisplayTest::SetUp()
{
    namespace fs = std::filesystem;
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name)
    {
        if (c == '/')
            c = '-';
    }
    mFolder = TestPaths::MakeScratchFolder(name);
    LinkDataFiles(mFolder, {"fonts/typewriter.ttf"});
    mPreviousFolder = fs::current_path().string();
    fs::current_path(mFolder);
    ASSERT_TRUE(RenderSys::Initialize());
}

void DisplayTest::TearDown()
{
    std::error_code error;
    std::filesystem::current_path(mPreviousFolder, error);
}

std::string DisplayTest::PathOf(const std::string& relative) const
{
    const std::string path = mFolder + "/" + relative;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    return path;
}

std::string DisplayTest::SavePicture(const std::string& relative, const Picture& picture) const
{
    const std::string path = PathOf(relative);
    EXPECT_TRUE(picture.SavePng(path)) << path;
    return path;
}

Picture DisplayTest::DrawFrame(const std::string& name, const std::function<void()>& draw) const
{
    RenderSys* render = RenderSys::GetSingleton();
    render->Clear(0.0f, 0.0f, 0.0f);
    draw();
    render->Flip();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath("media-" + name));
    return frame;
}

Picture Filled(int width, int height, int r, int g, int b, int a)
{
    Picture picture(width, height);
    picture.FillRect(0, 0, width, height, r, g, b, a);
    return picture;
}
