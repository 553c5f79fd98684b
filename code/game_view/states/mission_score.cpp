/*
 * Builds the score panel shown after a won campaign mission: three labelled rows of stars (speed,
 * technique, total), turn and kill details, a rule above the total and an Ok button, framed and
 * centred over the menu scene. The constructor does the whole layout once, from placeholder
 * details that hold the widest numbers a match can reach. Only then are the real counts written
 * in, so the panel's size does not depend on the result. Ok hides the menu scene, removes the
 * panel and opens the campaign map with the progress, the mission name and the result.
 */
#include "game_view/states/mission_score.h"

#include "game/match_bounds.h"
#include "game_view/states/screen_hand_over.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_widget.h"
#include "gui/widgets/text_widget.h"
#include "gui/widgets/text_width.h"
#include "rendering/font_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

#include <initializer_list>
#include <string>

namespace
{
    // Star slots per row; SPEED_PLACES also sets where the details start.
    const int SPEED_PLACES = 3;
    const int TECHNIQUE_PLACES = 2;
    const int TOTAL_PLACES = 5;

    const Font* GetFont(int pointSize)
    {
        return RenderSys::GetSingleton()->GetFontManager()->GetFont("typewriter", pointSize);
    }

    const Image* GetImage(const char* path)
    {
        return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    }

    // A star's square; 0 without the picture.
    int StarWidth()
    {
        const Image* star = GetImage("data/gui/big_star_on.png");
        return star ? star->GetSizeX() : 0;
    }

    // The widest figure of a number up to `maximum`: as many digits as the
    // maximum has, each the font's widest.
    std::string WidestFigure(const Font* font, int maximum)
    {
        // The strict comparison keeps the lowest digit when several are equally wide.
        char widest = '0';
        for (char digit = '1'; digit <= '9'; ++digit)
        {
            if (TextWidth(font, std::string(1, digit)) > TextWidth(font, std::string(1, widest)))
                widest = digit;
        }
        // For example, a maximum of 150 gives three copies of the widest digit.
        return std::string(std::to_string(maximum).size(), widest);
    }

    // "1 loss", "6 losses": the count with its noun.
    std::string Counted(int count, const char* one, const char* many)
    {
        // Only exactly 1 takes the singular; 0 reads "0 losses".
        return std::to_string(count) + " " + (count == 1 ? one : many);
    }

    // Top edge that centres a widget of that height on the label's line.
    int CentredOn(const TextWidget* label, int height)
    {
        // For example, a label at y 40 that is 40 high, with a 32-pixel star, gives 40 + 20 - 16 =
        // 44.
        return label->GetY() + label->GetSizeY() / 2 - height / 2;
    }
}

MissionScore::MissionScore(CampaignProgress* progress, const std::string& missionName,
                           const GameEvent::MissionOver& result)
    : GroupWidget(0, 0), mProgress(progress), mMissionName(missionName), mResult(result), mTurnsText(nullptr),
      mKillsText(nullptr), mOkButton(nullptr)
{
    Gui::GetSingleton()->ShowMousePointer(true);
    Gui::GetSingleton()->ShowMenuScene(MenuScene::SCENE_VICTORY);

    const Font* labelFont = GetFont(36);
    const Font* detailFont = GetFont(24);
    TextWidget* speed = new TextWidget(0, 0, "Speed", labelFont);
    // Technique sits right under Speed; TOTAL gets its Y only after the rule is placed.
    TextWidget* technique = new TextWidget(0, speed->GetY() + speed->GetSizeY(), "Technique", labelFont);
    TextWidget* total = new TextWidget(0, 0, "TOTAL", labelFont);
    // Each run of stars starts a space's width after the widest label, and
    // the details a space's width after the three speed stars, so that no
    // two read as one.
    const int starsX = Max(Max(speed->GetSizeX(), technique->GetSizeX()), total->GetSizeX()) +
                       TextWidth(labelFont, " ");
    const int detailsX = starsX + SPEED_PLACES * StarWidth() + TextWidth(detailFont, " ");
    // The details are laid out with the widest numbers a match can reach,
    // so that every result fits the panel and the score line's length does
    // not depend on it.
    const std::string widestTurns = WidestFigure(detailFont, MatchBounds::MAX_TURN);
    const std::string widestKills = WidestFigure(detailFont, MatchBounds::MAX_KILLS);
    mTurnsText = new TextWidget(detailsX, 0, "(" + widestTurns + " turns)", detailFont);
    mTurnsText->SetY(CentredOn(speed, mTurnsText->GetSizeY()));
    mKillsText = new TextWidget(detailsX, 0, "(" + widestKills + " kills, " + widestKills + " losses)", detailFont);
    mKillsText->SetY(CentredOn(technique, mKillsText->GetSizeY()));
    // The rule starts 5 pixels left of the labels and 10 pixels below Technique.
    ImageWidget* line = new ImageWidget(-5, technique->GetY() + technique->GetSizeY() + 10,
                                        GetImage("data/gui/score_line.png"), 1.0f, 1.0f, 1.0f, 1.0f);
    // Its width reaches 10 pixels past the kills placeholder's right edge, so it spans the widest
    // detail line.
    line->SetSizeX(mKillsText->GetX() + mKillsText->GetSizeX() + 10);
    total->SetY(line->GetY() + line->GetSizeY() + 10);

    AddStars(speed, starsX, SPEED_PLACES, mResult.GetSpeedStars());
    AddStars(technique, starsX, TECHNIQUE_PLACES, mResult.GetTechniqueStars());
    AddStars(total, starsX, TOTAL_PLACES, mResult.GetTotalStars());
    for (Widget* widget : std::initializer_list<Widget*>{speed, technique, line, total, mTurnsText, mKillsText})
        AddChild(widget, ADD_AT_END);
    // Snapped before the Ok button is made, so the button is placed from the extent of the rows
    // alone.
    SnapToChildren();

    mOkButton = new ClickableTextWidget(0, 0, "Ok", detailFont);
    mOkButton->SetListener(this);
    mOkButton->SetX(GetX() + GetSizeX() / 2 - mOkButton->GetSizeX() / 2);
    // 16 pixels below the rows, centred on them.
    mOkButton->SetY(GetY() + GetSizeY() + 16);
    AddChild(mOkButton, ADD_AT_END);
    SnapToChildren();

    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    // The frame is fitted around everything so far, Ok included, and the next snap takes it in
    // before centring.
    frame->Frame(this, 30, 20);
    AddChild(frame, ADD_AT_FRONT);
    SnapToChildren();

    const RenderSys* renderSys = RenderSys::GetSingleton();
    // Centred on the whole screen, with no side bar to leave free.
    SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);

    // The real counts replace the placeholders only now, after every position was taken from the
    // widest ones.
    mTurnsText->SetText("(" + Counted(mResult.GetNumTurns(), "turn", "turns") + ")");
    mKillsText->SetText("(" + Counted(mResult.GetNumKills(), "kill", "kills") + ", " +
                        Counted(mResult.GetNumLosses(), "loss", "losses") + ")");
}

void MissionScore::AddStars(const TextWidget* label, int x, int places, int stars)
{
    const Image* on = GetImage("data/gui/big_star_on.png");
    const Image* off = GetImage("data/gui/big_star_off.png");
    // All stars of a row are centred by the on-star's height; without that picture their top sits
    // at the label's middle.
    const int y = CentredOn(label, on ? on->GetSizeY() : 0);
    for (int place = 0; place < places; ++place)
    {
        // Slots below `stars` are lit: 2 stars in 3 places give on, on, off; a count above
        // `places` fills the row and no more.
        ImageWidget* star = new ImageWidget(x, y, place < stars ? on : off, 1.0f, 1.0f, 1.0f, 1.0f);
        AddChild(star, ADD_AT_END);
        // Each star moves x on by its own width.
        x += star->GetSizeX();
    }
}

void MissionScore::ButtonWidget_Activated(ButtonWidget* button)
{
    // Only the Ok button leads out.
    if (button == mOkButton)
        Exit();
}

void MissionScore::Exit()
{
    Gui* gui = Gui::GetSingleton();
    gui->HideMenuScene();
    gui->GetTopLevelGroupWidget()->RemoveChild(this, true);
    // The campaign map gets the mission name and a pointer to this panel's copy of the result.
    ScreenHandOver::OpenCampaignMap(mProgress, mMissionName, &mResult);
}
