#pragma once

#include "game/game_types.h"
#include "gui/group_widget.h"
#include "rendering/animation_player.h"

class ImageWidget;

// The mark of one open campaign mission on the campaign map: a waving flag
// in the colours of the side that holds the mission (the Central Army until
// it is first won), a row of five star places for the best result, and a
// ring while the flag is pointed at or chosen. The map places the flags and
// hit-tests them; the states capture a flag and award its stars one by one.
//
// The flag's rectangle is the size of the ring's first picture. The pictures
// are content: a missing one takes no room, and an animation that is missing
// or has no frames shows nothing and counts as played out, so that it can
// never hold the map.
class MissionFlag : public GroupWidget
{
public:
    static const int MAX_STARS = 5;

    enum Action
    {
        ACTION_IDLE = 0,   // the waving loop
        ACTION_CAPTURE = 1 // played once; the flag turns allied at its end
    };

    enum StarAction
    {
        STAR_OFF = 0, // an empty place, looping
        STAR_ON = 1,  // a filled star, looping
        STAR_SHOW = 2 // a star being awarded, played once
    };

    // One star place. x and y are the offsets of the star's centre from the
    // flag's top-left corner.
    struct Star
    {
        Star();

        int x;
        int y;
        ImageWidget* image;
        StarAction action;
        AnimationPlayer player;
    };

    // The mission with that index among the campaign's open missions, held by
    // `team`, with `stars` (0 to MAX_STARS) filled at once.
    MissionFlag(int id, Team team, int stars);
    ~MissionFlag() override;

    int GetId() const { return mId; }
    Team GetTeam() const { return mTeam; }
    // The stars shown filled; it lags behind while stars are being awarded.
    int GetNumStars() const { return mNumStars; }
    Action GetAction() const { return mAction; }
    const Star& GetStar(int starIndex) const;
    const ImageWidget* GetFlagImage() const { return mFlagImage; }
    const ImageWidget* GetSelectionImage() const { return mSelectionImage; }
    const AnimationPlayer& GetFlagPlayer() const { return *mFlagPlayer; }
    const AnimationPlayer& GetSelectionPlayer() const { return *mSelectionPlayer; }

    void SetAction(Action action);
    void SetStarAction(int starIndex, StarAction action);
    // The stars light up one after another from the next update on, each
    // with a sound as it starts.
    void AddStars(int numStarsToAdd);

    // Selecting a selected flag keeps its ring turning undisturbed.
    void Select();
    void Unselect();
    // False also when the ring's animation is missing.
    bool IsSelected() const;

    void Update(float dt) override;

private:
    MissionFlag(const MissionFlag&) = delete;
    MissionFlag& operator=(const MissionFlag&) = delete;

    void UpdateStar(int starIndex, float dt, bool& busy);

    int mId;
    Team mTeam;
    int mNumStars;
    int mDestNumStars;
    Action mAction;
    ImageWidget* mSelectionImage;
    AnimationPlayer* mSelectionPlayer;
    ImageWidget* mFlagImage;
    AnimationPlayer* mFlagPlayer;
    Star mStars[MAX_STARS];
};
