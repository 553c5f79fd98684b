#include "frontend_fixture.h"

#include "frontend/card_widget.h"
#include "frontend/deck_builder_screen.h"
#include "game/campaign_progress.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "gui/widgets/check_box_widget.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/text_menu_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/wrapped_text_widget.h"

#include <memory>

namespace
{
    const char* const CARD_NAMES[] = {"Poison Gas", "Mud",     "Rust",         "Blitz",
                                      "Lift Fog",   "Medic",   "Mechanic",     "Funds ($5,000)",
                                      "Reload",     "Fortify", "Reinforcements", "Double Damage",
                                      "Funds ($10,000)"};

    class DeckBuilderTest : public FrontendTest
    {
    protected:
        // A campaign that owns the first `count` cards of the list, none in
        // its one-card deck, and the panel on it, placed on the screen.
        DeckBuilderScreen* Open(int count)
        {
            mProgress.reset(new CampaignProgress("Tester", "data/savegames/campaign/game-0.sav"));
            for (int i = 0; i < count; ++i)
                mProgress->AddCard(CardFactory::GetSingleton()->CreateCard(CARD_NAMES[i]));
            DeckBuilderScreen* panel = new DeckBuilderScreen(mProgress.get());
            panel->SetX(40);
            panel->SetY(120);
            return Put(panel);
        }

        static const ClickableTextWidget* Line(const DeckBuilderScreen* panel, int line)
        {
            return panel->GetMenu()->GetItemWidget(line);
        }

        static const CheckBoxWidget* Box(const DeckBuilderScreen* panel, int line)
        {
            return panel->GetVisibleRows()[line].GetCheckBox();
        }

        void ClickLine(const DeckBuilderScreen* panel, int line)
        {
            // On the name, left of the box.
            const ClickableTextWidget* item = Line(panel, line);
            Click(item->GetX() + 20, item->GetY() + item->GetSizeY() / 2);
            Frame();
        }

        void ClickBox(const DeckBuilderScreen* panel, int line)
        {
            const Spot spot = CentreOf(Box(panel, line));
            Click(spot.x, spot.y);
            Frame();
        }

        // What every line shows: the card's name and a box ticked as the
        // deck has it, empty lines without a box.
        void ExpectLines(const DeckBuilderScreen* panel, int offset)
        {
            for (int line = 0; line < DeckBuilderScreen::VISIBLE_ROW_COUNT; ++line)
            {
                const int row = line + offset;
                const CheckBoxWidget* box = Box(panel, line);
                if (row < mProgress->GetCardCount())
                {
                    EXPECT_EQ(mProgress->GetCard(row)->GetName(), Line(panel, line)->GetText()) << "line " << line;
                    EXPECT_TRUE(box->IsVisible()) << "line " << line;
                    EXPECT_EQ(mProgress->IsCardInDeck(row), box->IsChecked()) << "line " << line;
                    // At the list's right edge, centred on its line.
                    const ClickableTextWidget* item = Line(panel, line);
                    EXPECT_EQ(panel->GetMenu()->GetX() + DeckBuilderScreen::NAME_WIDTH, box->GetX());
                    EXPECT_EQ(panel->GetMenu()->GetX() + panel->GetMenu()->GetSizeX(), box->GetX() + box->GetSizeX());
                    EXPECT_EQ(item->GetY() + item->GetSizeY() / 2 - box->GetSizeY() / 2, box->GetY());
                    EXPECT_EQ(row == panel->GetSelectedRow(), item->IsStuckDown()) << "line " << line;
                }
                else
                {
                    EXPECT_EQ("", Line(panel, line)->GetText()) << "line " << line;
                    EXPECT_FALSE(box->IsVisible()) << "line " << line;
                }
            }
        }

        std::string DeckSize() const
        {
            return "Deck Size: " + std::to_string(mProgress->GetCurrentDeckSize()) + "/" +
                   std::to_string(mProgress->GetMaxDeckSize());
        }

        std::unique_ptr<CampaignProgress> mProgress;
    };

    // How much of the widget's place looks like the place 40 pixels left of
    // it, on the same rows.
    double ShareLikeLeftOf(const Picture& shot, const Widget* widget)
    {
        int alike = 0;
        for (int y = widget->GetY(); y < widget->GetY() + widget->GetSizeY(); ++y)
        {
            for (int x = widget->GetX(); x < widget->GetX() + widget->GetSizeX(); ++x)
                alike += shot.IsNear(x, y, shot.GetRgb(x - 40, y), 24) ? 1 : 0;
        }
        return static_cast<double>(alike) / (widget->GetSizeX() * widget->GetSizeY());
    }

    struct ListCase
    {
        const char* label;
        int cards;
        bool scrollBar;
        int scrollMaximum;
    };
}

TEST_F(DeckBuilderTest, ListsTheOwnedCardsWithAScrollBarPastTwelve)
{
    const ListCase cases[] = {
        {"none", 0, false, 0},
        {"one", 1, false, 0},
        {"twelve", 12, false, 0},
        {"thirteen", 13, true, 1},
    };
    for (const ListCase& c : cases)
    {
        SCOPED_TRACE(c.label);
        DeckBuilderScreen* panel = Open(c.cards);
        EXPECT_EQ(c.cards, panel->GetRowCount());
        EXPECT_EQ(c.scrollBar, panel->GetScrollBar()->IsVisible());
        EXPECT_EQ(c.scrollMaximum, panel->GetScrollBar()->GetMaxValue());
        EXPECT_EQ(0, panel->GetSelectedRow());
        ExpectLines(panel, 0);
        EXPECT_EQ(DeckSize(), panel->GetDeckSizeText()->GetText());
        EXPECT_EQ("Deck Size: 0/1", panel->GetDeckSizeText()->GetText());
        // The count is right-aligned with the list, above it.
        const TextWidget* count = panel->GetDeckSizeText();
        EXPECT_EQ(panel->GetMenu()->GetX() + panel->GetMenu()->GetSizeX(), count->GetX() + count->GetSizeX());
        EXPECT_LT(count->GetY() + count->GetSizeY(), panel->GetMenu()->GetY());
        // The title stands above the count, not on it.
        const TextWidget* title = nullptr;
        for (unsigned index = 0; index < panel->GetChildCount(); ++index)
        {
            const TextWidget* text = dynamic_cast<const TextWidget*>(panel->GetChild(index));
            if (text && text->GetText() == "Build Deck")
                title = text;
        }
        ASSERT_TRUE(title);
        EXPECT_LE(title->GetY() + title->GetSizeY(), count->GetY());
        // The first card is selected and previewed; without cards nothing is.
        EXPECT_EQ(c.cards > 0, panel->GetCardPreview()->IsVisible());
        EXPECT_EQ(c.cards > 0, panel->GetSelectionFrame()->IsVisible());
        if (c.cards > 0)
        {
            EXPECT_EQ(CARD_NAMES[0], panel->GetCardPreview()->GetNameText()->GetText());
        }

        const Picture shot = Show(std::string("deck-builder-") + c.label);
        if (c.cards == 1)
        {
            // The box of the filled line draws; that of the empty line below
            // leaves the list's background, like the place left of it.
            EXPECT_LT(ShareLikeLeftOf(shot, Box(panel, 0)), 0.5);
            EXPECT_GT(ShareLikeLeftOf(shot, Box(panel, 1)), 0.9);
        }
        if (c.cards == 0)
        {
            // A box of an empty line neither draws nor takes a click.
            const CheckBoxWidget* box = Box(panel, 0);
            const Picture empty = shot;
            ClickBox(panel, 0);
            ClickLine(panel, 0);
            EXPECT_EQ(0, mProgress->GetCurrentDeckSize());
            EXPECT_FALSE(box->IsChecked());
            EXPECT_FALSE(panel->GetCardPreview()->IsVisible());
            const Picture after = Show("deck-builder-none-clicked");
            EXPECT_GT(ShareAlike(empty, after, box->GetX(), box->GetY(), box->GetSizeX(), box->GetSizeY(), 4), 0.99);
        }
        Screens()->RemoveAllChildren();
        Frame();
        mProgress.reset();
    }
}

TEST_F(DeckBuilderTest, ScrollingShiftsNamesAndBoxesByOneLine)
{
    DeckBuilderScreen* panel = Open(13);
    ClickBox(panel, 1);
    ASSERT_TRUE(mProgress->IsCardInDeck(1));
    ClickLine(panel, 0);
    panel->GetScrollBar()->SetValue(1);
    Frame();
    EXPECT_EQ(1, panel->GetScrollOffset());
    ExpectLines(panel, 1);
    EXPECT_TRUE(Box(panel, 0)->IsChecked());
    EXPECT_EQ(CARD_NAMES[12], Line(panel, 11)->GetText());
    // The selected row scrolled off the top: no line is highlighted, the
    // preview still shows its card.
    EXPECT_FALSE(panel->GetSelectionFrame()->IsVisible());
    EXPECT_EQ(CARD_NAMES[0], panel->GetCardPreview()->GetNameText()->GetText());
    Show("deck-builder-scrolled");

    // A box on a scrolled line toggles the card shown on it.
    ClickBox(panel, 0);
    EXPECT_FALSE(mProgress->IsCardInDeck(1));
    EXPECT_EQ(1, panel->GetSelectedRow());
    ClickLine(panel, 11);
    EXPECT_EQ(12, panel->GetSelectedRow());
    EXPECT_EQ(CARD_NAMES[12], panel->GetCardPreview()->GetNameText()->GetText());

    panel->GetScrollBar()->SetValue(0);
    Frame();
    ExpectLines(panel, 0);
}

TEST_F(DeckBuilderTest, NamesSelectAndBoxesTickWithinTheDeckSize)
{
    DeckBuilderScreen* panel = Open(5);

    // A click on a name selects it, highlighted and previewed, and leaves
    // the deck alone.
    ClickLine(panel, 2);
    EXPECT_EQ(2, panel->GetSelectedRow());
    EXPECT_TRUE(Line(panel, 2)->IsStuckDown());
    EXPECT_FALSE(Line(panel, 0)->IsStuckDown());
    const FrameWidget* highlight = panel->GetSelectionFrame();
    EXPECT_TRUE(highlight->IsVisible());
    EXPECT_LE(highlight->GetX(), Line(panel, 2)->GetX());
    EXPECT_LE(highlight->GetY(), Line(panel, 2)->GetY());
    EXPECT_GE(highlight->GetY() + highlight->GetSizeY(), Line(panel, 2)->GetY() + Line(panel, 2)->GetSizeY());
    EXPECT_EQ(CARD_NAMES[2], panel->GetCardPreview()->GetNameText()->GetText());
    EXPECT_EQ(0, mProgress->GetCurrentDeckSize());
    const Picture selected = Show("deck-builder-selected");
    // The highlight is olive (0.35, 0.41, 0.22) on the left of the line.
    EXPECT_GT(selected.ShareNear(highlight->GetX(), highlight->GetY(), 6, highlight->GetSizeY(), Rgb{89, 105, 56},
                                 40),
              0.3);

    // A click on a box ticks that card and selects its line.
    ClickBox(panel, 3);
    EXPECT_TRUE(mProgress->IsCardInDeck(3));
    EXPECT_TRUE(Box(panel, 3)->IsChecked());
    EXPECT_EQ(3, panel->GetSelectedRow());
    EXPECT_EQ("Deck Size: 1/1", panel->GetDeckSizeText()->GetText());

    // The deck is full: another tick is refused and its box shows empty.
    ClickBox(panel, 4);
    EXPECT_FALSE(mProgress->IsCardInDeck(4));
    EXPECT_FALSE(Box(panel, 4)->IsChecked());
    EXPECT_EQ(4, panel->GetSelectedRow());
    EXPECT_EQ("Deck Size: 1/1", panel->GetDeckSizeText()->GetText());
    ExpectLines(panel, 0);
    Show("deck-builder-full");

    // Unticking always works.
    ClickBox(panel, 3);
    EXPECT_FALSE(mProgress->IsCardInDeck(3));
    EXPECT_EQ("Deck Size: 0/1", panel->GetDeckSizeText()->GetText());
    ClickBox(panel, 4);
    EXPECT_TRUE(mProgress->IsCardInDeck(4));
    ExpectLines(panel, 0);
    const TextWidget* count = panel->GetDeckSizeText();
    EXPECT_EQ(panel->GetMenu()->GetX() + panel->GetMenu()->GetSizeX(), count->GetX() + count->GetSizeX());
}

TEST_F(DeckBuilderTest, CardDescriptionsSitTenPixelsBelowTheCardsMiddle)
{
    CardWidget* card = new CardWidget(300, 200);
    Screens()->AddChild(card);
    EXPECT_FALSE(card->IsVisible());
    EXPECT_EQ(300, card->GetX());
    EXPECT_EQ(200, card->GetY());
    for (const char* name : CARD_NAMES)
    {
        std::unique_ptr<Card> shown(CardFactory::GetSingleton()->CreateCard(name));
        card->Show(shown.get());
        EXPECT_TRUE(card->IsVisible());
        EXPECT_EQ(name, card->GetNameText()->GetText());
        const WrappedTextWidget* description = card->GetDescription();
        // Twice the middles, so that odd heights compare exactly.
        const int cardMiddle = 2 * card->GetY() + card->GetSizeY();
        const int textMiddle = 2 * description->GetY() + description->GetSizeY();
        EXPECT_NEAR(2 * 10, textMiddle - cardMiddle, 1) << name;
        EXPECT_EQ(card->GetX() + 15, card->GetNameText()->GetX());
        EXPECT_EQ(card->GetY() + 10, card->GetNameText()->GetY());
    }
    Show("card");
    card->Hide();
    EXPECT_FALSE(card->IsVisible());
}
