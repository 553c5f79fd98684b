#include "picture_catalogue.h"

namespace PictureCatalogue
{
    namespace
    {
        void AddFrame(std::vector<Picture>& pictures, const std::string& style)
        {
            const std::string folder = "data/gui/frames/" + style + "/";
            for (const char* corner : {"top_left", "top_right", "bottom_left", "bottom_right"})
                pictures.push_back({folder + corner + ".png", 8, 8, Tiling::None});
            pictures.push_back({folder + "top.png", 64, 8, Tiling::AlongX});
            pictures.push_back({folder + "bottom.png", 64, 8, Tiling::AlongX});
            pictures.push_back({folder + "left.png", 8, 64, Tiling::AlongY});
            pictures.push_back({folder + "right.png", 8, 64, Tiling::AlongY});
            pictures.push_back({folder + "inside.png", 64, 64, Tiling::Both});
        }

        void AddScrollBar(std::vector<Picture>& pictures, const std::string& name)
        {
            const std::string folder = "data/gui/scrollbars/" + name + "/";
            pictures.push_back({folder + "up_arrow.png", 24, 24, Tiling::None});
            pictures.push_back({folder + "down_arrow.png", 24, 24, Tiling::None});
            pictures.push_back({folder + "bar.png", 24, 256, Tiling::AlongY});
            pictures.push_back({folder + "handle.png", 24, 32, Tiling::None});
        }
    }

    std::vector<Picture> Pictures()
    {
        std::vector<Picture> pictures = {
            {"data/gui/loading.png", 512, 128, Tiling::None},
            {"data/gui/checked.png", 24, 24, Tiling::None},
            {"data/gui/unchecked.png", 24, 24, Tiling::None},
            {"data/gui/editable_text_selection.png", 8, 8, Tiling::Both},
            {"data/gui/editable_text_cursor.png", 2, 32, Tiling::Both},
            {"data/gui/backgrounds/officer.png", 1024, 768, Tiling::None},
            {"data/gui/sliders/default/bar.png", 256, 16, Tiling::AlongX},
            {"data/gui/sliders/default/handle.png", 16, 24, Tiling::None},
            {"data/transitions/wipe.png", 1024, 768, Tiling::None},
            {"data/transitions/circle.png", 512, 512, Tiling::None},
        };
        for (const char* pointer : {"default", "wait", "merge", "load_for_transport", "unload_from_transport"})
            pictures.push_back({std::string("data/gui/mouse_pointers/") + pointer + ".png", 32, 32, Tiling::None});
        for (const char* style : {"metal", "canvas", "white", "tooltip"})
            AddFrame(pictures, style);
        for (const char* name : {"test", "test2"})
            AddScrollBar(pictures, name);
        return pictures;
    }

    std::vector<Animation> Animations()
    {
        std::vector<Animation> animations = {
            {"data/test.anim", 2, 0, 0, false},
        };
        for (const char* team : {"allies", "axis"})
        {
            const std::string folder = std::string("data/unit_images/infantry/") + team + "/";
            animations.push_back({folder + "idle.anim", 4, 0, 0, false});
            animations.push_back({folder + "attack.anim", 6, 0, 0, false});
        }
        return animations;
    }
}
