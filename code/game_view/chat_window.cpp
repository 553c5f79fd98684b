#include "game_view/chat_window.h"

#include "game/player.h"
#include "game_view/panel_content.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/math.h"

#include <SDL.h>

namespace
{
    const char* const FRAME_FOLDER = "data/gui/frames/white";

    Colour TeamColour(Team team)
    {
        switch (team)
        {
        case TEAM_ALLIES: return Colour(0.5f, 0.7f, 1.0f, 1.0f);
        case TEAM_AXIS: return Colour(1.0f, 0.5f, 0.5f, 1.0f);
        // The match drops lines of other teams from the wire; should one come
        // anyway, it shows in the plain grey rather than stop the game.
        default: return Colour(0.7f, 0.7f, 0.7f, 1.0f);
        }
    }

    void FitBacking(FrameWidget* frame, const TextWidget* text)
    {
        frame->Frame(text, 0, -1);
        frame->SetColour(Colour(0.0f, 0.0f, 0.0f, text->GetColour().a * 0.5f));
        frame->SetVisible(!text->GetText().empty());
    }
}

ChatWindow::Line::Line(TextWidget* text, FrameWidget* frame) : text(text), frame(frame), fading(false), age(0.0f)
{
}

ChatWindow::ChatWindow(GameControl control)
    : GroupWidget(0, 0), mControl(control), mEditText(nullptr), mEditFrame(nullptr), mVisibleLineCount(0),
      mLinesShownThisFrame(0)
{
    const Font* font = PanelContent::GetFont(18);
    // The lines start a space's width in from the screen's edge, where the
    // eye finds their first letters, with their backing on the screen.
    const int left = TextWidth(font, " ");
    for (int i = 0; i < LINE_COUNT; ++i)
    {
        TextWidget* text = new TextWidget(left, GetY() + GetSizeY(), "", font);
        FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, FRAME_FOLDER);
        // No backing before the slot holds a line.
        frame->SetVisible(false);
        mLines.push_back(Line(text, frame));
        AddChild(text, ADD_AT_END);
        AddChild(frame, ADD_AT_FRONT);
        SnapToChildren();
    }

    const int width = RenderSys::GetSingleton()->GetScreenSizeX() - 140;
    mEditText =
        new EditableTextWidget(left, GetY() + GetSizeY(), width, "", false, font, Colour(1.0f, 1.0f, 1.0f, 1.0f));
    mEditText->SetListener(this);
    AddChild(mEditText);
    mEditFrame = FrameWidget::Create(0, 0, 0, 0, FRAME_FOLDER);
    mEditFrame->Frame(mEditText, 0, -1);
    mEditFrame->SetColour(Colour(0.0f, 0.0f, 0.0f, 0.5f));
    mEditFrame->SetVisible(false);
    AddChild(mEditFrame, ADD_AT_FRONT);
    SnapToChildren();

    mControl.ListenToChatEvent<ChatEvent::Say>(this);
}

void ChatWindow::Update(float dt)
{
    GroupWidget::Update(dt);
    for (const WaitingLine& line : mWaitingLines)
        ShowLine(line.text, line.colour);
    mWaitingLines.clear();
    mLinesShownThisFrame = 0;
    // Every slot ages on its own, so that lines leave in the order they came
    // and lines that came together leave together.
    mVisibleLineCount = 0;
    for (Line& line : mLines)
    {
        if (line.text->GetText().empty())
            continue;
        line.age += dt;
        if (!line.fading && line.age > SHOW_TIME)
        {
            line.fading = true;
            line.age = 0.0f;
        }
        if (line.fading && line.age <= FADE_TIME)
        {
            line.text->SetAlpha((FADE_TIME - line.age) / FADE_TIME);
        }
        else if (line.fading)
        {
            line.text->SetText("");
            line.text->SetAlpha(1.0f);
            line.fading = false;
            line.age = 0.0f;
        }
        FitBacking(line.frame, line.text);
        if (!line.text->GetText().empty())
            ++mVisibleLineCount;
    }
}

bool ChatWindow::IsOnlyAnimating() const
{
    for (const Line& line : mLines)
    {
        if (line.fading)
            return false;
    }
    return true;
}

void ChatWindow::AddMessage(const std::string& text, const Colour& colour)
{
    // Drawing a line costs a text picture for each slot; a burst of lines
    // from the other computer must not cost a picture per line.
    if (mLinesShownThisFrame < LINE_COUNT)
    {
        ++mLinesShownThisFrame;
        ShowLine(text, colour);
        return;
    }
    mWaitingLines.push_back(WaitingLine{text, colour});
    if (mWaitingLines.size() > static_cast<size_t>(LINE_COUNT))
        mWaitingLines.pop_front();
}

void ChatWindow::ShowLine(const std::string& text, const Colour& colour)
{
    const std::string shown = ClipToWidth(text);
    if (shown.empty())
        return;
    for (int i = 0; i + 1 < LINE_COUNT; ++i)
    {
        Line& line = mLines[i];
        const Line& next = mLines[i + 1];
        line.text->SetText(next.text->GetText());
        line.text->SetColour(next.text->GetColour());
        line.fading = next.fading;
        line.age = next.age;
        FitBacking(line.frame, line.text);
    }
    Line& newest = mLines[LINE_COUNT - 1];
    newest.text->SetText(shown);
    newest.text->SetColour(Colour(colour.r, colour.g, colour.b, 1.0f));
    newest.fading = false;
    newest.age = 0.0f;
    FitBacking(newest.frame, newest.text);
    mVisibleLineCount = Min(mVisibleLineCount + 1, LINE_COUNT);
}

std::string ChatWindow::ClipToWidth(const std::string& text) const
{
    // A line from the other computer may hold 511 characters, far more than
    // one text picture may be wide; what passes the window's edge is cut.
    const Font* font = mLines.front().text->GetFont();
    const int width = mEditText->GetSizeX();
    if (TextWidth(font, text) <= width)
        return text;
    size_t fits = 0;
    size_t tooLong = text.size();
    while (fits + 1 < tooLong)
    {
        const size_t middle = (fits + tooLong) / 2;
        if (TextWidth(font, text.substr(0, middle)) <= width)
            fits = middle;
        else
            tooLong = middle;
    }
    return text.substr(0, fits);
}

void ChatWindow::ReceiveEvent(const ChatEvent::Say& say)
{
    AddMessage(say.GetMsg(), TeamColour(say.GetTeam()));
}

Team ChatWindow::GetLocalTeam() const
{
    const Game& game = mControl.GetGame();
    if (game.GetPlayer(TEAM_ALLIES)->IsLocalUser())
        return TEAM_ALLIES;
    if (game.GetPlayer(TEAM_AXIS)->IsLocalUser())
        return TEAM_AXIS;
    // A network match always has the person at this computer on one side.
    ASSERT(false);
    return TEAM_ALLIES;
}

bool ChatWindow::OnMouseButtonDown(MouseButton, int, int)
{
    return false;
}

bool ChatWindow::OnKeyDown(int key, char ascii)
{
    if (IsDisabled())
        return false;
    if (!mEditText->IsFocused())
    {
        if (key != SDLK_t)
            return false;
        mEditText->SetFocus(true);
        mEditFrame->SetVisible(true);
        return true;
    }
    GroupWidget::OnKeyDown(key, ascii);
    return true;
}

void ChatWindow::EditableTextWidget_EnterPressed(EditableTextWidget*)
{
    // The field's width keeps a line far below the record's limit; the cut
    // only guards against characters that take no room.
    const std::string text = mEditText->GetText().substr(0, ChatEvent::MAX_MESSAGE_LEN);
    if (!text.empty())
        mControl.AddChatEvent(ChatEvent::Say(text, GetLocalTeam()));
    CloseEditLine();
}

void ChatWindow::EditableTextWidget_EscapePressed(EditableTextWidget*)
{
    CloseEditLine();
}

void ChatWindow::CloseEditLine()
{
    mEditText->SetText("");
    mEditText->SetFocus(false);
    mEditFrame->SetVisible(false);
}

void ChatWindow::SetDisabled(bool disabled)
{
    GroupWidget::SetDisabled(disabled);
    if (disabled)
        CloseEditLine();
}
