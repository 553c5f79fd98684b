/*
 * Each input call runs xdotool once as a child process on the stored display and waits up to 10
 * seconds for it; an exit code of 0 counts as success.
 */
#include "support/screen/x_input.h"

#include "support/screen/child_process.h"

namespace
{
    const int XDOTOOL_TIMEOUT_MS = 10000;
}

XInput::XInput(const std::string& display) : mDisplay(display)
{
}

bool XInput::Run(const std::string& command, const std::string& argument1, const std::string& argument2)
{
    std::vector<std::string> arguments = {CORVELLAN_XDOTOOL_PROGRAM, command, argument1};
    // The second argument is added only when it is not empty, so a one-argument command such as
    // click passes exactly one.
    if (!argument2.empty())
        arguments.push_back(argument2);
    return ChildProcess::Run(arguments, {{"DISPLAY", mDisplay}}, XDOTOOL_TIMEOUT_MS) == 0;
}

bool XInput::MouseMove(int x, int y)
{
    return Run("mousemove", std::to_string(x), std::to_string(y));
}

bool XInput::MouseDown(int button)
{
    return Run("mousedown", std::to_string(button));
}

bool XInput::MouseUp(int button)
{
    return Run("mouseup", std::to_string(button));
}

bool XInput::Click(int button)
{
    return Run("click", std::to_string(button));
}

bool XInput::ClickAt(int x, int y, int button)
{
    // The && means no click is sent when the move failed.
    return MouseMove(x, y) && Click(button);
}

bool XInput::KeyDown(const std::string& key)
{
    return Run("keydown", key);
}

bool XInput::KeyUp(const std::string& key)
{
    return Run("keyup", key);
}

bool XInput::Key(const std::string& key)
{
    return Run("key", key);
}

bool XInput::Type(const std::string& text)
{
    return Run("type", text);
}
