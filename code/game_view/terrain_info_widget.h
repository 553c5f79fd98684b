#pragma once

#include "gui/group_widget.h"

class GameView;
class ImageWidget;
class TextWidget;

// The side bar's terrain panel: the name of a tile's terrain, the defence
// bonus a foot soldier gets there and, for buildings, how far a capture has
// come.
class TerrainInfoWidget : public GroupWidget
{
public:
    // Hidden until shown.
    explicit TerrainInfoWidget(const GameView* view);

    // The tile must lie on the map.
    void Show(int tileX, int tileY);
    void Hide();

    const TextWidget* GetTitleText() const { return mTitleText; }
    const TextWidget* GetDefenseText() const { return mDefenseText; }
    const TextWidget* GetCaptureText() const { return mCaptureText; }
    const ImageWidget* GetCaptureIcon() const { return mCaptureIcon; }

private:
    const GameView* mGameView;
    TextWidget* mTitleText;
    ImageWidget* mDefenseIcon;
    TextWidget* mDefenseText;
    ImageWidget* mCaptureIcon;
    TextWidget* mCaptureText;
};
