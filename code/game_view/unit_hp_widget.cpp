/*
 * Builds the status row of number pictures above a unit and lays it out again on each Show. Each
 * picture is a file named after its number, fetched through GetPicture, which logs a missing file.
 * Show places the visible pictures left to right from the group's position with 1 px gaps, then
 * fits the group to them. Update only advances the blink timer; the no-ammo mark takes its on or
 * off state from that timer when Show runs.
 */
#include "game_view/unit_hp_widget.h"

#include "game_view/missing_content_log.h"
#include "gui/widgets/image_widget.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/math.h"

namespace
{
    const char* const FOLDER = "data/gui/unit_hp/";
    // The no-ammunition mark shows for the first half of every period.
    const int NO_AMMO_PERIOD_MS = 500;
    const int NO_AMMO_SHOWN_MS = 250;

    ImageWidget* MakeImage(const Image* image)
    {
        return new ImageWidget(0, 0, image, 1.0f, 1.0f, 1.0f, 1.0f);
    }
}

const Image* UnitHpWidget::GetPicture(const std::string& name)
{
    // For example, "3_hp.png" becomes "data/gui/unit_hp/3_hp.png".
    const std::string path = FOLDER + name;
    const Image* image = RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    if (!image)
        MissingContentLog::Report(path);
    return image;
}

// The brackets and the no-ammo mark get fixed pictures here; the number pictures start empty and
// get a picture on each Show.
UnitHpWidget::UnitHpWidget()
    : GroupWidget(0, 0), mHealthImage(MakeImage(nullptr)), mLeftBracketImage(MakeImage(GetPicture("left_bracket.png"))),
      mSuppressedImage(MakeImage(nullptr)), mRightBracketImage(MakeImage(GetPicture("right_bracket.png"))),
      mExperienceImage(MakeImage(nullptr)), mTransportImage(MakeImage(nullptr)),
      mNoAmmoImage(MakeImage(GetPicture("no_ammo.png"))), mNoAmmoTimer(0.0f)
{
    AddChild(mHealthImage);
    AddChild(mLeftBracketImage);
    AddChild(mSuppressedImage);
    AddChild(mRightBracketImage);
    AddChild(mExperienceImage);
    AddChild(mTransportImage);
    AddChild(mNoAmmoImage);
    // Gives the group a size before the first Show.
    SnapToChildren();
}

void UnitHpWidget::Place(ImageWidget* widget, int& x, int y)
{
    widget->SetX(x);
    widget->SetY(y);
    x += widget->GetSizeX() + 1;
}

void UnitHpWidget::Show(int health, int suppression, int experience, int transportCount, bool outOfAmmo)
{
    SetVisible(true);
    // The layout starts from the group's current position, so the group has to be moved before
    // Show, not after.
    int x = GetX();
    const int y = GetY();

    mHealthImage->SetImage(GetPicture(std::to_string(health) + "_hp.png"));
    Place(mHealthImage, x, y);

    // The bracketed health shows only while suppression takes something off.
    const int left = Max(0, health - suppression);
    const bool suppressed = left != health;
    mLeftBracketImage->SetVisible(suppressed);
    mSuppressedImage->SetVisible(suppressed);
    mRightBracketImage->SetVisible(suppressed);
    if (suppressed)
    {
        Place(mLeftBracketImage, x, y);
        mSuppressedImage->SetImage(GetPicture(std::to_string(left) + "_sup.png"));
        Place(mSuppressedImage, x, y);
        Place(mRightBracketImage, x, y);
    }
    else
    {
        // Hidden pictures wait inside the row, so they never widen it.
        for (ImageWidget* hidden : {mLeftBracketImage, mSuppressedImage, mRightBracketImage})
        {
            hidden->SetX(GetX());
            hidden->SetY(y);
        }
    }

    mExperienceImage->SetImage(GetPicture(std::to_string(experience) + "_xp.png"));
    Place(mExperienceImage, x, y);

    mTransportImage->SetImage(GetPicture(std::to_string(transportCount) + "_t.png"));
    // x is not moved past the cargo picture, so the cargo count and the no-ammo mark share the
    // last spot in the row.
    mTransportImage->SetX(x);
    mTransportImage->SetY(y);
    mNoAmmoImage->SetX(x);
    mNoAmmoImage->SetY(y);
    // A timer of 1.1 s gives 1100 % 500 = 100, so the mark shows; 1.3 s gives 300, which is at
    // least 250, so it hides.
    const int flashMs = static_cast<int>(mNoAmmoTimer * 1000) % NO_AMMO_PERIOD_MS;
    mNoAmmoImage->SetVisible(outOfAmmo && flashMs < NO_AMMO_SHOWN_MS);

    SnapToChildren();
}

void UnitHpWidget::Hide()
{
    SetVisible(false);
}

void UnitHpWidget::Update(float dt)
{
    GroupWidget::Update(dt);
    // Kept small, so the milliseconds never overflow; a whole number of
    // flash periods is taken off.
    mNoAmmoTimer += dt;
    if (mNoAmmoTimer >= 1000.0f)
        mNoAmmoTimer -= 1000.0f;
}
