#pragma once

#include <vector>

#include "gui/group_widget.h"

class ImageWidget;
class TextWidget;

// The people behind the game, page by page, over the victory backdrop. Each
// page's heading fades in while a line grows under it, then its lines fade
// in one after another; the page holds, fades out, and the next follows.
// After the last page, or at once on Escape, the main menu comes back.
class CreditsScreen : public GroupWidget
{
public:
    enum State
    {
        STATE_HEADING = 0,
        STATE_PAUSE_AFTER_HEADING = 1,
        STATE_LINE = 2,
        STATE_PAUSE_AFTER_LINE = 3,
        STATE_HOLD = 4,
        STATE_FADE_OUT = 5
    };

    static const int PAGE_COUNT = 5;
    // The texts stand centred on this x, right of the screen's middle.
    static const int CENTRE_X = 716;

    CreditsScreen();

    void Update(float dt) override;
    bool OnKeyDown(int key, char ascii) override;

    // Lays out the page from its start; page 3 draws its name anew.
    void SetUpPage(int page);

    int GetPage() const { return mPage; }
    State GetState() const { return mState; }
    const TextWidget* GetHeading() const { return mHeading; }
    const ImageWidget* GetUnderline() const { return mUnderline; }
    const std::vector<TextWidget*>& GetLines() const { return mLines; }

private:
    CreditsScreen(const CreditsScreen&) = delete;
    CreditsScreen& operator=(const CreditsScreen&) = delete;

    void SetPageAlpha(float alpha);
    void Exit();

    int mPage;
    State mState;
    float mTimer;
    TextWidget* mHeading;
    ImageWidget* mUnderline;
    std::vector<TextWidget*> mLines;
    int mLineIndex;
};
