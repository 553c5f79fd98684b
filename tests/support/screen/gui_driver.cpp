#include "support/screen/gui_driver.h"

#include "application/application.h"
#include "gui/group_widget.h"
#include "gui/gui.h"
#include "input/mouse.h"
#include "support/screen/in_process_display.h"
#include "support/screen/wait_until.h"
#include "support/screen/x_input.h"

#include <gtest/gtest.h>

// Notes the keys and buttons pressed and passes each on, so that a test
// knows when its real input has been delivered. The counts are the
// driver's: a screen that clears the whole GUI deletes the watch, which
// then lets go of the driver's pointer to it, and the next frame puts up a
// new one that counts on.
class InputWatch : public Widget
{
public:
    InputWatch(GuiDriver::InputCounts* counts, InputWatch** slot) : Widget(0, 0, 0, 0), mCounts(counts), mSlot(slot)
    {
    }
    ~InputWatch() override
    {
        // A newer watch may have taken the slot while this one waited for
        // its deletion.
        if (mSlot && *mSlot == this)
            *mSlot = nullptr;
    }

    // The driver is going, before the GUI that owns the watch: from now on
    // the watch counts nothing and leaves the driver's slot alone.
    void LetGoOfDriver()
    {
        mCounts = &mUncounted;
        mSlot = nullptr;
    }

    // It shows nothing.
    bool IsOnlyAnimating() const override { return true; }

    bool OnKeyDown(int, char) override
    {
        ++mCounts->keys;
        return false;
    }
    bool OnMouseButtonDown(MouseButton, int, int) override
    {
        ++mCounts->presses;
        return false;
    }
    bool OnMouseButtonUp(MouseButton, int, int) override
    {
        ++mCounts->releases;
        return false;
    }

private:
    GuiDriver::InputCounts* mCounts;
    InputWatch** mSlot;
    GuiDriver::InputCounts mUncounted;
};

GuiDriver::GuiDriver() : mWatch(nullptr), mPaced(false), mLastFrameDrawn(false)
{
}

GuiDriver::~GuiDriver()
{
    // The GUI may outlive the driver, and its watch with it.
    if (mWatch)
        mWatch->LetGoOfDriver();
}

void GuiDriver::PaceRedraws()
{
    mPaced = true;
    Application::SetDrawEveryFrame(false);
}

void GuiDriver::Attach()
{
    mWatch = new InputWatch(&mCounts, &mWatch);
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mWatch, GroupWidget::ADD_AT_END);
}

void GuiDriver::RunFrame(float dt)
{
    Gui* gui = Gui::GetSingleton();
    GroupWidget* screens = gui->GetTopLevelGroupWidget();
    if (!mWatch || !screens->HasChild(mWatch))
        Attach();
    screens->MoveChildToTop(mWatch);
    const bool input = Application::ProcessEvents();
    if (mPaced)
    {
        mLastFrameDrawn = Application::RunPacedFrame(dt, input);
        return;
    }
    Application::RunFrame(dt);
    mLastFrameDrawn = true;
}

void GuiDriver::RunFrames(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        RunFrame(dt);
}

bool GuiDriver::RunFramesUntil(const std::function<bool()>& condition, int timeoutMs)
{
    return WaitUntil(
        [&] {
            RunFrame();
            return condition();
        },
        timeoutMs, 1);
}

void GuiDriver::PressKey(const std::string& key)
{
    const int seen = mCounts.keys;
    ASSERT_TRUE(InProcessDisplay::GetInput().Key(key));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.keys > seen; })) << key;
}

void GuiDriver::PressKeyWith(const std::string& modifier, const std::string& key)
{
    XInput input = InProcessDisplay::GetInput();
    const int seen = mCounts.keys;
    ASSERT_TRUE(input.KeyDown(modifier));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.keys > seen; })) << modifier;
    RunFrames(2);
    const int withModifier = mCounts.keys;
    ASSERT_TRUE(input.Key(key));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.keys > withModifier; })) << modifier << "+" << key;
    ASSERT_TRUE(input.KeyUp(modifier));
    RunFrame();
}

void GuiDriver::TypeText(const std::string& text)
{
    const int seen = mCounts.keys;
    ASSERT_TRUE(InProcessDisplay::GetInput().Type(text));
    const int expected = seen + static_cast<int>(text.size());
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.keys >= expected; })) << text;
}

void GuiDriver::MovePointer(int x, int y)
{
    ASSERT_TRUE(InProcessDisplay::GetInput().MouseMove(x, y));
    const Mouse* mouse = Mouse::GetSingleton();
    ASSERT_TRUE(RunFramesUntil([&] { return mouse->GetX() == x && mouse->GetY() == y; })) << x << "," << y;
}

void GuiDriver::ClickAt(int x, int y, int button)
{
    MovePointer(x, y);
    const int released = mCounts.releases;
    ASSERT_TRUE(InProcessDisplay::GetInput().Click(button));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.releases > released; })) << "click at " << x << "," << y;
}

void GuiDriver::DragAlong(int fromX, int fromY, int toX, int toY, int steps)
{
    XInput input = InProcessDisplay::GetInput();
    MovePointer(fromX, fromY);
    const int pressed = mCounts.presses;
    ASSERT_TRUE(input.MouseDown(1));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.presses > pressed; }));
    for (int step = 1; step <= steps; ++step)
        MovePointer(fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    const int released = mCounts.releases;
    ASSERT_TRUE(input.MouseUp(1));
    ASSERT_TRUE(RunFramesUntil([&] { return mCounts.releases > released; }));
}

Picture GuiDriver::Shoot(const std::string& name)
{
    Application::DrawFrame();
    Picture frame = CaptureShownFrame();
    frame.SavePng(ScreenshotPath(name));
    return frame;
}
