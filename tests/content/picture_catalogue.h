#pragma once

#include <set>
#include <string>
#include <vector>

// Every picture and frame animation that the game loads by name, with the
// size that its screen relies on: the acceptance list of the content and
// the name tables of the screens, written out once for the content tests.
namespace PictureCatalogue
{
    // Which sides of a picture the game repeats when it draws it wider or
    // higher than the picture: those must be a power of two long, since the
    // texture repeats at its padded size.
    enum class Tiling
    {
        None,
        AlongX,
        AlongY,
        Both,
    };

    struct Picture
    {
        std::string path;  // relative to the game's folder, e.g. "data/gui/close.png"
        int width;  // 0: any (the health row's numbers are as wide as they are)
        int height;
        Tiling tiling;
    };

    struct Animation
    {
        std::string path;
        int minimumFrames;
        int frameWidth;   // 0: any, as long as every frame has the same size
        int frameHeight;
        // The frame names are tokens that the battle map splices into other
        // pictures' names (the shore and river-mouth cycles), not files.
        bool namesOnly;
        // The folder the frame names are relative to; empty: the animation's
        // own folder. The widget test screen names its frames from
        // data/unit_images/.
        std::string framesFolder = "";
    };

    // The suffixes of the road, river and bridge joins that have pictures:
    // every join the battle map can ask for.
    std::set<std::string> JoinSuffixes();

    std::vector<Picture> Pictures();
    std::vector<Animation> Animations();
}
