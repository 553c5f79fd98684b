#pragma once

#include "gui/group_widget.h"

class Card;
class TextWidget;
class WrappedTextWidget;

// The picture of one card: the card paper with the card's name at the top
// and its description centred in the space below. Every card is drawn on
// the same paper. It starts hidden.
class CardWidget : public GroupWidget
{
public:
    static const int NAME_POINT_SIZE = 26;
    static const int DESCRIPTION_POINT_SIZE = 16;

    // The top-left corner at (x, y).
    CardWidget(int x, int y);

    void Show(const Card* card);
    void Hide();

    const TextWidget* GetNameText() const { return mNameText; }
    const WrappedTextWidget* GetDescription() const { return mDescription; }

private:
    CardWidget(const CardWidget&) = delete;
    CardWidget& operator=(const CardWidget&) = delete;

    TextWidget* mNameText;
    WrappedTextWidget* mDescription;
};
