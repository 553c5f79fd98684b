/*
 * Runs the story panel as a game view state. The constructor builds a black frame, a portrait, a
 * blinking next-page marker and five text rows, puts the panel just below the screen and loads the
 * first text through ShowDialog. Update drives a mode machine from sliding in, through typing and
 * a complete page, to waiting for the side bar, sliding out and finished. Clicks and keys move the
 * modes along, ShowDialog can replace speaker and text while the panel is up, and EndDialog starts
 * the way out. The match is stopped with SetUpdateGame(false) whenever the panel needs the player,
 * and let run again at fixed points.
 */
#include "game_view/states/dialog.h"

#include "game_view/game_view.h"
#include "game_view/side_bar_widget.h"
#include "game_view/states/turn_in_progress.h"
#include "gui/gui.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"
#include "rendering/font.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

namespace
{
    // Durations in seconds, the unit of dt in Update. Each slide takes 0.3 s and one letter
    // appears every 0.05 s, which is twenty letters a second. The marker toggles every 0.25 s, so
    // one full blink takes 0.5 s.
    const float TIME_TO_SHOW = 0.3f;
    const float TIME_TO_HIDE = 0.3f;
    const float TIME_BETWEEN_LETTERS = 0.05f;
    const float TIME_BETWEEN_NEXT_PAGE_BLINKS = 0.25f;

    // Each caller asks the font manager again. The row heights in the constructor and the wrapping
    // in ShowDialog use this same font, so the wrapped lines fit the widgets that draw them.
    const Font* GetFont()
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", 30);
    }

    // Accepts only ASCII letters, digits, '_' and '-', and rejects the empty name. For example
    // "pilot_2" passes, "../x" fails at its first '.', and "a b" fails at the space.
    bool IsPlainWord(const std::string& name)
    {
        if (name.empty())
            return false;
        for (char c : name)
        {
            const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                               c == '_' || c == '-';
            if (!plain)
                return false;
        }
        return true;
    }
}

namespace GameViewStates
{
    // mLinesBegun starts at 1 because typing always fills the row at index mLinesBegun - 1.
    // ShowDialog and StartPage set the typing members again before the first Update.
    Dialog::Dialog(GameView* gameView, const GameEvent::Dialog& event)
        : GameViewState(gameView), mEvent(event), mFrame(nullptr), mPortrait(nullptr), mNextPageMarker(nullptr),
          mFirstLine(0), mLinesBegun(1), mLettersShown(0), mTimer(0.0f), mMode(MODE_SLIDING_IN),
          mSideBarHidden(false), mClosed(false)
    {
        const RenderSys* renderSys = RenderSys::GetSingleton();
        const int screenWidth = renderSys->GetScreenSizeX();
        const Font* font = GetFont();
        // Each of the LINES_PER_PAGE rows is one font height tall. With a height of, say, 34, the
        // rows sit at y 0, 34, 68, 102 and 136, and the panel is 170 tall.
        const int lineHeight = font->GetHeight();

        // The white frame pictures drawn black.
        mFrame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/white");
        mFrame->SetColour(Colour(0.0f, 0.0f, 0.0f, 1.0f));
        AddChild(mFrame, ADD_AT_END);
        // Starts without a picture. ShowDialog sets the image and then positions the portrait,
        // because its size depends on the picture.
        mPortrait = new ImageWidget(0, 0, nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
        AddChild(mPortrait, ADD_AT_END);
        mNextPageMarker = new ImageWidget(
            0, 0, renderSys->GetImageManager()->GetImage("data/gui/next_page.png"), 1.0f, 1.0f, 1.0f, 1.0f);
        // Right-aligned against the screen edge. Its Y can only be set once the panel's height is
        // known.
        mNextPageMarker->SetX(screenWidth - mNextPageMarker->GetSizeX());
        mNextPageMarker->SetVisible(false);
        AddChild(mNextPageMarker, ADD_AT_END);
        for (int row = 0; row < LINES_PER_PAGE; ++row)
        {
            // Rows start at x 0. ShowDialog moves them to the right of the portrait once the
            // portrait's width is known.
            TextWidget* line = new TextWidget(0, lineHeight * row, "", font);
            AddChild(line, ADD_AT_END);
            mLineWidgets.push_back(line);
        }

        SetSizeX(screenWidth);
        SetSizeY(LINES_PER_PAGE * lineHeight);
        mNextPageMarker->SetY(GetSizeY() - mNextPageMarker->GetSizeY());
        // Framed only after SetSizeX and SetSizeY, so the frame takes the panel's final size.
        mFrame->Frame(this, 0, 0);
        ShowDialog(event);

        // Just below the screen, to slide in.
        SetY(renderSys->GetScreenSizeY());
        // ShowDialog left mMode at MODE_TYPING through StartPage. Resetting it here makes Update
        // slide the panel in first, from mTimer 0, so no text is typed while the panel is off
        // screen.
        mTimer = 0.0f;
        mMode = MODE_SLIDING_IN;
    }

    // Gives null for any name that IsPlainWord rejects, without asking the image manager.
    // Otherwise it asks for data/portraits/<speaker>.png, so "pilot_2" gives
    // data/portraits/pilot_2.png.
    const Image* Dialog::GetPortraitImage(const std::string& speaker)
    {
        if (!IsPlainWord(speaker))
            return nullptr;
        return RenderSys::GetSingleton()->GetImageManager()->GetImage("data/portraits/" + speaker + ".png");
    }

    void Dialog::ShowDialog(const GameEvent::Dialog& event)
    {
        mEvent = event;
        // A missing portrait name becomes "", which IsPlainWord rejects, so the widget gets a null
        // image.
        mPortrait->SetImage(GetPortraitImage(mEvent.GetPortrait() ? mEvent.GetPortrait() : ""));
        // Puts the portrait's bottom at GetY() + GetSizeY(), the panel's lower edge as computed
        // from its current Y and height.
        mPortrait->SetY(GetY() + GetSizeY() - mPortrait->GetSizeY());
        for (TextWidget* line : mLineWidgets)
            line->SetX(mPortrait->GetX() + mPortrait->GetSizeX());

        // The text width is what remains after the portrait on the left and the marker on the
        // right. For example, a 1024 screen with a 128 portrait and a 32 marker leaves 864 pixels
        // for BreakIntoLines.
        const int width = GetSizeX() - mPortrait->GetSizeX() - mNextPageMarker->GetSizeX();
        WrappedTextWidget::BreakIntoLines(width, mEvent.GetDialog() ? mEvent.GetDialog() : "", GetFont(),
                                          mWrappedLines);
        // Each new text starts from its first page, even when the panel was partway through an
        // older one.
        mFirstLine = 0;
        StartPage();
        SnapToChildren();
        // Each new text stops the match again, including a later "say" that reuses a panel the
        // player has already finished.
        mGameView->SetUpdateGame(false);
    }

    // Clears every row and restarts typing at the first letter of the page's first row. mTimer
    // keeps its leftover time, so the letter rhythm goes on without a gap.
    void Dialog::StartPage()
    {
        for (TextWidget* line : mLineWidgets)
            line->SetText("");
        mLettersShown = 0;
        mLinesBegun = 1;
        mMode = MODE_TYPING;
    }

    // Fills every row that has a wrapped line and leaves mLinesBegun at the number of rows filled.
    // For example, 7 lines with mFirstLine 5 fill rows 0 and 1 and set mLinesBegun to 2. The click
    // handler then adds that count to mFirstLine to turn the page.
    void Dialog::SkipToEndOfPage()
    {
        const int lineCount = static_cast<int>(mWrappedLines.size());
        for (int row = 0; row < LINES_PER_PAGE && mFirstLine + row < lineCount; ++row)
        {
            mLineWidgets[row]->SetText(mWrappedLines[mFirstLine + row]);
            mLinesBegun = row + 1;
        }
        mMode = MODE_PAGE_COMPLETE;
    }

    // Spends mTimer in steps of TIME_BETWEEN_LETTERS, one letter per step, so a long frame types
    // several letters at once. For example, dt 0.12 from mTimer 0 types two letters and keeps
    // 0.02. A finished row moves typing to the next row while the page has room and lines remain;
    // otherwise the page is complete.
    void Dialog::TypeLetters(float dt)
    {
        const int lineCount = static_cast<int>(mWrappedLines.size());
        // The marker blinks only on a complete page. Typing keeps it hidden, also after a page
        // turn that may have left it visible.
        mNextPageMarker->SetVisible(false);
        mTimer += dt;
        while (mMode == MODE_TYPING && mTimer >= TIME_BETWEEN_LETTERS)
        {
            // mLinesBegun - 1 is the row being typed, so this is that row's index in
            // mWrappedLines.
            const int lineIndex = mFirstLine + mLinesBegun - 1;
            // A text that wraps into no line at all (an empty "say") has
            // nothing to type: its one page is complete at once.
            if (lineIndex >= lineCount)
            {
                mMode = MODE_PAGE_COMPLETE;
                break;
            }
            mTimer -= TIME_BETWEEN_LETTERS;
            ++mLettersShown;
            const std::string& line = mWrappedLines[lineIndex];
            mLineWidgets[mLinesBegun - 1]->SetText(line.substr(0, mLettersShown));
            if (mLettersShown < static_cast<int>(line.size()))
                continue;
            // For example, with 3 wrapped lines, finishing index 2 fails the second test, and the
            // page ends with mLinesBegun 3.
            if (mLinesBegun < LINES_PER_PAGE && lineIndex < lineCount - 1)
            {
                mLettersShown = 0;
                ++mLinesBegun;
            }
            else
            {
                mMode = MODE_PAGE_COMPLETE;
            }
        }
    }

    // The base Update runs first, then the step for the current mode. Modes change only here, in
    // the input handlers, in ShowDialog and in EndDialog.
    void Dialog::Update(float dt)
    {
        GameViewState::Update(dt);
        const RenderSys* renderSys = RenderSys::GetSingleton();
        switch (mMode)
        {
        case MODE_SLIDING_IN:
        {
            mTimer += dt;
            // t runs from 0 to 1 over TIME_TO_SHOW. At t 0.5 the panel's top sits half its height
            // above the screen's bottom.
            const float t = Min(mTimer / TIME_TO_SHOW, 1.0f);
            SetY(renderSys->GetScreenSizeY() - static_cast<int>(GetSizeY() * t));
            if (t >= 1.0f)
            {
                mTimer = 0.0f;
                mMode = MODE_TYPING;
                // The side bar is sent away only once the panel is fully up. mSideBarHidden
                // records this so that OnExit can bring it back.
                mGameView->GetSideBarWidget()->Hide();
                mSideBarHidden = true;
            }
            break;
        }
        case MODE_TYPING:
            TypeLetters(dt);
            break;
        case MODE_PAGE_COMPLETE:
            // Toggles the marker once for each 0.25 s of collected time. A long frame can toggle
            // it twice and leave it as it was.
            mTimer += dt;
            while (mTimer >= TIME_BETWEEN_NEXT_PAGE_BLINKS)
            {
                mTimer -= TIME_BETWEEN_NEXT_PAGE_BLINKS;
                mNextPageMarker->SetVisible(!mNextPageMarker->IsVisible());
            }
            break;
        case MODE_WAITING_FOR_SIDE_BAR:
            // The panel leaves only after the side bar reports itself wholly back on screen.
            if (mGameView->GetSideBarWidget()->IsTotallyVisible())
            {
                mTimer = 0.0f;
                mMode = MODE_SLIDING_OUT;
            }
            break;
        case MODE_SLIDING_OUT:
        {
            mTimer += dt;
            const float t = Min(mTimer / TIME_TO_HIDE, 1.0f);
            // The slide-in in reverse: at t 0 the panel is fully up, and at t 1 its top is at the
            // screen's bottom.
            SetY(renderSys->GetScreenSizeY() - static_cast<int>((1.0f - t) * GetSizeY()));
            if (t >= 1.0f)
            {
                mTimer = 0.0f;
                mMode = MODE_FINISHED;
                // mClosed tells OnExit that the panel ended by itself, which lets the match run
                // again there.
                mClosed = true;
                // A state that game events have already queued takes over instead of the turn
                // state.
                if (!mGameView->IsStateQueued())
                    mGameView->SetState(new TurnInProgress(mGameView));
            }
            break;
        }
        case MODE_FINISHED:
            break;
        }
    }

    bool Dialog::OnMouseButtonDown(MouseButton button, int x, int y)
    {
        if (mMode == MODE_TYPING)
        {
            SkipToEndOfPage();
        }
        else if (mMode == MODE_PAGE_COMPLETE)
        {
            // Every line has been shown once the page's first line plus its rows begun reaches the
            // total. For example, 7 lines, mFirstLine 5 and mLinesBegun 2 give 7.
            if (mFirstLine + mLinesBegun >= static_cast<int>(mWrappedLines.size()))
            {
                // The panel stays up for the script's next "say".
                mTimer = 0.0f;
                mMode = MODE_FINISHED;
                // The match runs again so that its next dialog event can reach this panel. The
                // click is consumed.
                mGameView->SetUpdateGame(true);
                return true;
            }
            // The page turns by exactly the rows shown, so no wrapped line is repeated or skipped.
            mFirstLine += mLinesBegun;
            StartPage();
        }
        return GameViewState::OnMouseButtonDown(button, x, y);
    }

    bool Dialog::OnKeyDown(int key, char ascii)
    {
        if (key != SDLK_ESCAPE && key != SDLK_SPACE)
            return GameViewState::OnKeyDown(key, ascii);
        // The battle screen drops the dialog events until the end of a
        // conversation: this one's, or, once it has ended, the next one's.
        mGameView->SkipDialog();
        // Once the conversation has ended the panel only leaves, with the
        // match stopped until it has gone: let go now, the match could
        // deliver an event that queues a state in the very frame in which
        // the panel queues the turn state.
        if (mMode != MODE_WAITING_FOR_SIDE_BAR && mMode != MODE_SLIDING_OUT)
            mGameView->SetUpdateGame(true);
        return true;
    }

    // Stops the match until the panel has gone. The mode machine waits for the side bar, then
    // slides out. mSideBarHidden is cleared because the side bar has been called back.
    void Dialog::EndDialog()
    {
        mMode = MODE_WAITING_FOR_SIDE_BAR;
        mGameView->GetSideBarWidget()->Show();
        mSideBarHidden = false;
        mTimer = 0.0f;
        mGameView->SetUpdateGame(false);
    }

    // Turns off map scrolling and shows the pointer, so the player can click through the pages.
    void Dialog::OnEnter()
    {
        mGameView->SetScrollingEnabled(false);
        // Over the chat window too, unlike the other windows: the panel
        // covers the bottom of the screen, where the chat's lines stand.
        mGameView->MoveChildToTop(this);
        mGameView->SetUpdateGame(false);
        Gui::GetSingleton()->ShowMousePointer(true);
    }

    void Dialog::OnExit()
    {
        // The turn state after the panel has gone does not start the match
        // itself. A state that a game event put in the dialog's place has
        // stopped the match for itself, and it stays stopped.
        if (mClosed)
            mGameView->SetUpdateGame(true);
        if (mSideBarHidden)
            mGameView->GetSideBarWidget()->Show();
    }
}
