#pragma once

#include "support/screen/picture.h"

#include <map>
#include <set>
#include <string>

// A small stand-in for the battle screen's content, written by the tests into
// a folder of their own: every picture and animation the battle map, the
// unit views, the health rows and the mini maps ask for, each picture one
// flat colour of its own so that a probe or a recording can tell which one
// was drawn. The names follow the game's own content; the sizes are the
// game's tile and sprite sizes.
class BattleContent
{
public:
    // Picture paths (relative, "data/...") left out, to show the skipping.
    explicit BattleContent(const std::set<std::string>& leaveOut = std::set<std::string>());

    // Writes everything below folder + "/data/".
    void Write(const std::string& folder) const;

    // The colour of a picture written, by its "data/..." path.
    Rgb GetColour(const std::string& path) const;
    const std::map<std::string, Rgb>& GetPictures() const { return mPictures; }

private:
    struct Sized
    {
        int width;
        int height;
        Rgb colour;
        // Transparent outside an inner box of this margin, so what lies
        // beneath shows round it.
        int margin;
    };

    void AddPicture(const std::string& path, int width, int height, int margin = 0);
    void AddAnimation(const std::string& path, const std::string& text);

    std::set<std::string> mLeaveOut;
    std::map<std::string, Rgb> mPictures;
    std::map<std::string, Sized> mSizes;
    std::map<std::string, std::string> mAnimations;
};
