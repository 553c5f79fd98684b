#include "campaign_view/mission_flag.h"

#include "audio/audio_sys.h"
#include "gui/widgets/image_widget.h"
#include "rendering/animation.h"
#include "rendering/animation_manager.h"
#include "rendering/image.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"
#include "utils/assert.h"
#include "utils/decoration_random.h"

#include <string>

namespace
{
    const char* const FLAG_FOLDER = "data/gui/campaign_map/flag/";
    const char* const STAR_FOLDER = "data/gui/campaign_map/flag/star/";
    const char* const STAR_PICTURE = "data/gui/campaign_map/flag/star/off1.png";
    // The doubled slash is part of the name the pictures are cached under.
    const char* const SELECTION_PICTURE = "data/gui/campaign_map/flag//selection/selection1.png";
    const char* const SELECTION_ANIMATION = "data/gui/campaign_map/flag/selection/selection.anim";
    const char* const STAR_SOUND = "data/sounds/heal_repair.wav";

    // The stars stand in one row at a fixed place on the flag's rectangle,
    // under the flag's mound, its shadow and the selection ring round it,
    // which end at the rectangle's bottom edge.
    const int STAR_ROW_LEFT = 17;
    const int STAR_ROW_TOP = 76;

    const Animation* FindAnimation(const std::string& path)
    {
        return RenderSys::GetSingleton()->GetAnimationManager()->GetAnimation(path);
    }

    const Image* FindImage(const std::string& path)
    {
        return RenderSys::GetSingleton()->GetImageManager()->GetImage(path);
    }

    // The picture of the player's current frame; null without one.
    const Image* CurrentPicture(const AnimationPlayer& player)
    {
        const Animation* animation = player.GetAnimation();
        const std::string& imageName = player.GetImageName();
        if (animation == nullptr || imageName.empty())
            return nullptr;
        return FindImage(animation->GetFolderName() + "/" + imageName);
    }

    // A single play has ended. One without frames (or without an animation)
    // would never end, so it counts as ended at once.
    bool IsPlayedOut(const AnimationPlayer& player)
    {
        const Animation* animation = player.GetAnimation();
        return animation == nullptr || animation->GetFrameCount() == 0 || player.IsComplete();
    }

    int WidthOf(const Image* image)
    {
        return image ? image->GetSizeX() : 0;
    }

    int HeightOf(const Image* image)
    {
        return image ? image->GetSizeY() : 0;
    }
}

MissionFlag::Star::Star() : x(0), y(0), image(nullptr), action(STAR_OFF)
{
}

MissionFlag::MissionFlag(int id, Team team, int stars)
    : GroupWidget(0, 0), mId(id), mTeam(team), mNumStars(stars), mDestNumStars(stars), mAction(ACTION_IDLE),
      mSelectionImage(nullptr), mSelectionPlayer(new AnimationPlayer()), mFlagImage(nullptr),
      mFlagPlayer(new AnimationPlayer())
{
    mSelectionImage = new ImageWidget(0, 0, nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
    AddChild(mSelectionImage, ADD_AT_END);
    mFlagImage = new ImageWidget(0, 0, nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
    AddChild(mFlagImage, ADD_AT_END);

    const Image* starPicture = FindImage(STAR_PICTURE);
    const int starWidth = WidthOf(starPicture);
    const int starHeight = HeightOf(starPicture);
    const Image* selectionPicture = FindImage(SELECTION_PICTURE);

    for (int i = 0; i < MAX_STARS; ++i)
    {
        Star& star = mStars[i];
        star.image = new ImageWidget(GetX(), GetY(), nullptr, 1.0f, 1.0f, 1.0f, 1.0f);
        // Each star overlaps the one before by a pixel.
        star.x = (starWidth - 1) * i + starWidth / 2 + STAR_ROW_LEFT;
        star.y = starHeight / 2 + STAR_ROW_TOP;
        SetStarAction(i, i < stars ? STAR_ON : STAR_OFF);
        // The Central Army's flags show no stars until they are captured.
        if (team == TEAM_AXIS)
            star.image->SetVisible(false);
        AddChild(star.image, ADD_AT_END);
    }

    SetAction(ACTION_IDLE);
    SetSizeX(WidthOf(selectionPicture));
    SetSizeY(HeightOf(selectionPicture));
}

MissionFlag::~MissionFlag()
{
    delete mSelectionPlayer;
    delete mFlagPlayer;
}

const MissionFlag::Star& MissionFlag::GetStar(int starIndex) const
{
    ASSERT(starIndex >= 0 && starIndex < MAX_STARS);
    return mStars[starIndex];
}

void MissionFlag::SetAction(Action action)
{
    const bool idle = action == ACTION_IDLE;
    const std::string path =
        std::string(FLAG_FOLDER) + (mTeam == TEAM_ALLIES ? "allies" : "axis") + "/" + (idle ? "idle" : "capture") +
        ".anim";
    mFlagPlayer->Play(FindAnimation(path), idle);
    // The flags on the map wave out of step; only looks draw from here, so
    // the decorations' generator serves.
    if (idle)
        mFlagPlayer->Update(static_cast<float>(DecorationRandomBetween(0, 1000)) / 1000.0f);
    mAction = action;
}

void MissionFlag::SetStarAction(int starIndex, StarAction action)
{
    ASSERT(starIndex >= 0 && starIndex < MAX_STARS);
    const char* name = nullptr;
    switch (action)
    {
    case STAR_OFF:
        name = "off";
        break;
    case STAR_ON:
        name = "on";
        break;
    case STAR_SHOW:
        name = "show";
        break;
    default:
        ASSERT(false);
    }
    Star& star = mStars[starIndex];
    star.player.Play(FindAnimation(std::string(STAR_FOLDER) + name + ".anim"), action != STAR_SHOW);
    star.action = action;
}

void MissionFlag::AddStars(int numStarsToAdd)
{
    ASSERT(numStarsToAdd > 0);
    mDestNumStars = mNumStars + numStarsToAdd;
    ASSERT(mDestNumStars <= MAX_STARS);
}

void MissionFlag::Select()
{
    mSelectionPlayer->Play(FindAnimation(SELECTION_ANIMATION), true);
}

void MissionFlag::Unselect()
{
    mSelectionPlayer->Play(nullptr, false);
}

bool MissionFlag::IsSelected() const
{
    return mSelectionPlayer->GetAnimation() != nullptr;
}

void MissionFlag::Update(float dt)
{
    GroupWidget::Update(dt);

    mFlagPlayer->Update(dt);
    mFlagImage->SetImage(CurrentPicture(*mFlagPlayer));
    if (mAction == ACTION_CAPTURE && IsPlayedOut(*mFlagPlayer))
    {
        mTeam = TEAM_ALLIES;
        for (Star& star : mStars)
            star.image->SetVisible(true);
        SetAction(ACTION_IDLE);
    }

    bool busy = false;
    for (int i = 0; i < MAX_STARS; ++i)
        UpdateStar(i, dt, busy);
    // Awarded stars light up strictly one at a time: the next starts in the
    // update in which the one before ends.
    if (!busy && mNumStars < mDestNumStars)
    {
        SetStarAction(mNumStars, STAR_SHOW);
        AudioSys::GetSingleton()->PlaySound(STAR_SOUND, false);
    }

    mSelectionPlayer->Update(dt);
    mSelectionImage->SetImage(CurrentPicture(*mSelectionPlayer));
}

void MissionFlag::UpdateStar(int starIndex, float dt, bool& busy)
{
    Star& star = mStars[starIndex];
    star.player.Update(dt);
    const Image* picture = CurrentPicture(star.player);
    star.image->SetImage(picture);
    star.image->SetX(GetX() + star.x - WidthOf(picture) / 2);
    star.image->SetY(GetY() + star.y - HeightOf(picture) / 2);
    if (star.action != STAR_SHOW)
        return;
    if (IsPlayedOut(star.player))
    {
        SetStarAction(starIndex, STAR_ON);
        if (starIndex <= mNumStars)
            ++mNumStars;
    }
    else
    {
        busy = true;
    }
}
