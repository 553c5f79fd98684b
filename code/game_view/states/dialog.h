#pragma once

#include "game/game_events.h"
#include "game_view/game_view_state.h"

#include <string>
#include <vector>

class FrameWidget;
class Image;
class ImageWidget;
class TextWidget;

namespace GameViewStates
{
    // A mission's story: a dark panel slides up from the bottom of the
    // screen with the speaker's portrait at its left and the text typed
    // letter by letter, five lines a page, while the match waits. A click
    // completes the page, the next click turns it; after the last page the
    // match goes on with the panel still up, so that the script's next
    // "say" shows in the same panel. At the end of the conversation the
    // side bar comes back first and then the panel slides away. Escape or
    // Space skips the rest of the conversation.
    class Dialog : public GameViewState
    {
    public:
        static const int LINES_PER_PAGE = 5;

        enum Mode
        {
            MODE_SLIDING_IN = 0,
            MODE_TYPING = 1,
            MODE_PAGE_COMPLETE = 2,
            MODE_WAITING_FOR_SIDE_BAR = 3,
            MODE_SLIDING_OUT = 4,
            MODE_FINISHED = 5
        };

        Dialog(GameView* gameView, const GameEvent::Dialog& event);

        bool IsWindow() const override { return true; }

        void Update(float dt) override;
        bool OnMouseButtonDown(MouseButton button, int x, int y) override;
        bool OnKeyDown(int key, char ascii) override;
        void OnEnter() override;
        // Brings the side bar back when the dialog had sent it away and
        // another state replaces the dialog before its end; lets the match
        // run after the dialog's own end.
        void OnExit() override;

        // The next speaker and text in the same panel, from its first page;
        // the match waits again.
        void ShowDialog(const GameEvent::Dialog& event);
        // The conversation is over: the side bar comes back, then the panel
        // leaves.
        void EndDialog();

        Mode GetMode() const { return mMode; }
        const std::vector<std::string>& GetWrappedLines() const { return mWrappedLines; }
        int GetFirstLine() const { return mFirstLine; }
        const TextWidget* GetLineWidget(int row) const { return mLineWidgets[row]; }
        const ImageWidget* GetPortrait() const { return mPortrait; }
        const ImageWidget* GetNextPageMarker() const { return mNextPageMarker; }

        // The portrait picture of a speaker named by the mission script:
        // null unless the name is a plain word (letters, digits, '_', '-'),
        // so that script text never becomes a path.
        static const Image* GetPortraitImage(const std::string& speaker);

    private:
        void StartPage();
        void SkipToEndOfPage();
        void TypeLetters(float dt);

        GameEvent::Dialog mEvent;
        FrameWidget* mFrame;
        ImageWidget* mPortrait;
        ImageWidget* mNextPageMarker;
        std::vector<TextWidget*> mLineWidgets;
        std::vector<std::string> mWrappedLines;
        int mFirstLine;
        // Rows begun on this page, 1 to 5.
        int mLinesBegun;
        int mLettersShown;
        float mTimer;
        Mode mMode;
        // This dialog sent the side bar away and has not called it back.
        bool mSideBarHidden;
        // The panel has slid out and the dialog has asked for the turn.
        bool mClosed;
    };
}
