#pragma once

#include "gui/group_widget.h"

#include <string>

class Image;
class ImageWidget;

// The small status row above every unit on the map, all drawn from number
// pictures: health; in brackets the health left after suppression, while
// suppression takes something off; experience; the number of units carried;
// and a flashing mark when the unit is out of ammunition.
class UnitHpWidget : public GroupWidget
{
public:
    UnitHpWidget();

    // Lays the row out left to right from the group's position.
    void Show(int health, int suppression, int experience, int transportCount, bool outOfAmmo);
    void Hide();
    void Update(float dt) override;

    // The pictures as laid out by the last Show, for the health row's users
    // and tests: health, brackets, the suppressed health, experience, cargo
    // and the no-ammunition mark.
    const ImageWidget* GetHealthImage() const { return mHealthImage; }
    const ImageWidget* GetLeftBracketImage() const { return mLeftBracketImage; }
    const ImageWidget* GetSuppressedImage() const { return mSuppressedImage; }
    const ImageWidget* GetRightBracketImage() const { return mRightBracketImage; }
    const ImageWidget* GetExperienceImage() const { return mExperienceImage; }
    const ImageWidget* GetTransportImage() const { return mTransportImage; }
    const ImageWidget* GetNoAmmoImage() const { return mNoAmmoImage; }

    // "data/gui/unit_hp/" + name; null (logged once) when missing.
    static const Image* GetPicture(const std::string& name);

private:
    // Places the picture at x and moves x past it and a 1 px gap.
    static void Place(ImageWidget* widget, int& x, int y);

    ImageWidget* mHealthImage;
    ImageWidget* mLeftBracketImage;
    ImageWidget* mSuppressedImage;
    ImageWidget* mRightBracketImage;
    ImageWidget* mExperienceImage;
    ImageWidget* mTransportImage;
    ImageWidget* mNoAmmoImage;
    float mNoAmmoTimer;
};
