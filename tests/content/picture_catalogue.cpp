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

        // The suffixes of the road, river and bridge joins, the shore pieces
        // of the lake and the directions of the river mouths that the battle
        // map builds picture names from.
        const char* const kJoinSuffixes[] = {"l_r",  "ul_dr",   "ur_dl",   "ul_dl", "l_dr",  "ul_r",
                                              "r_dl", "ul_dr_r", "l_ur",    "ur_dl_l", "ur_dr", "ur_dr_l"};
        const char* const kShorePieces[] = {"1a", "1b", "1c", "2a", "2b", "2c", "2d", "3a", "3b",
                                             "3c", "4a", "4b", "4c", "4d", "5a", "5b", "5c", "6"};
        const char* const kMouthDirections[] = {"ur", "r", "dr", "dl", "l", "ul"};

        // The unit folders, by unit type.
        const char* const kUnitFolders[] = {"infantry", "tank",    "artillery",    "sniper",       "truck",
                                            "flamethrower", "zeppelin", "fighter", "anti-air", "battleship",
                                            "cruiser",  "torpedo-boat", "transport-ship", "bomber", "machine-gun"};

        // One picture set of the battle map: data/terrain/ or data/terrain_mini/.
        void AddTerrainSet(const std::string& set, std::vector<Picture>& pictures, std::vector<Animation>& animations)
        {
            const std::string folder = "data/" + set + "/";
            auto tile = [&](const std::string& path) {
                pictures.push_back({folder + path, 78, 85, Tiling::None});
            };
            auto still = [&](const std::string& path) {
                animations.push_back({folder + path, 1, 78, 85, false});
            };
            const std::pair<const char*, int> variations[] = {
                {"grass", 4}, {"forest", 3}, {"mountains", 3}, {"city", 2}, {"factory", 1}, {"airport", 1},
                {"seaport", 1}};
            for (const auto& [terrain, count] : variations)
            {
                for (int i = 0; i < count; ++i)
                    still(std::string(terrain) + "/" + terrain + std::to_string(i) + ".anim");
            }
            for (const char* team : {"allies", "axis", "neutral"})
            {
                still(std::string("capital_city/") + team + "/capital.anim");
                tile(std::string("flags/") + team + "/flag.png");
                tile(std::string("flags/") + team + "/capturing.png");
            }
            tile("fog_of_war.png");
            still("road/road.anim");
            still("bridge/bridge.anim");
            animations.push_back({folder + "river/river.anim", 4, 78, 85, false});
            animations.push_back({folder + "lake/lake.anim", 4, 78, 85, false});
            animations.push_back({folder + "lake/transitions/transitions.anim", 4, 0, 0, true});
            animations.push_back({folder + "river/river_to_lake/river_to_lake.anim", 4, 0, 0, true});
            for (const char* suffix : kJoinSuffixes)
            {
                tile(std::string("road/road_") + suffix + ".png");
                tile(std::string("bridge/bridge_") + suffix + ".png");
                for (int frame = 0; frame < 4; ++frame)
                    tile(std::string("river/river_") + suffix + "-w" + std::to_string(frame) + ".png.png");
            }
            for (const char* piece : kShorePieces)
            {
                for (int frame = 0; frame < 4; ++frame)
                    tile(std::string("lake/transitions/lake-") + piece + "-t" + std::to_string(frame) + ".png.png");
            }
            for (const char* direction : kMouthDirections)
            {
                for (int frame = 0; frame < 4; ++frame)
                {
                    tile(std::string("river/river_to_lake/river_to_lake-") + direction + "-m" +
                         std::to_string(frame) + ".png.png");
                }
            }
        }
    }

    namespace
    {
        struct Catalogue
        {
            std::vector<Picture> pictures;
            std::vector<Animation> animations;
        };

        Catalogue Build()
        {
            Catalogue catalogue;
            std::vector<Picture>& pictures = catalogue.pictures;
            std::vector<Animation>& animations = catalogue.animations;
            pictures = {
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
            {
                pictures.push_back(
                    {std::string("data/gui/mouse_pointers/") + pointer + ".png", 32, 32, Tiling::None});
            }
            for (const char* style : {"metal", "canvas", "white", "tooltip"})
                AddFrame(pictures, style);
            for (const char* name : {"test", "test2"})
                AddScrollBar(pictures, name);
            for (const char* set : {"terrain", "terrain_mini"})
                AddTerrainSet(set, pictures, animations);

            animations.push_back({"data/test.anim", 2, 0, 0, false});
            for (const char* unit : kUnitFolders)
            {
                for (const char* team : {"allies", "axis"})
                {
                    const std::string folder = std::string("data/unit_images/") + unit + "/" + team + "/";
                    animations.push_back({folder + "idle.anim", 4, 0, 0, false});
                    animations.push_back({folder + "attack.anim", 6, 0, 0, false});
                }
            }
            return catalogue;
        }

        const Catalogue& Everything()
        {
            static const Catalogue catalogue = Build();
            return catalogue;
        }
    }

    std::vector<Picture> Pictures()
    {
        return Everything().pictures;
    }

    std::vector<Animation> Animations()
    {
        return Everything().animations;
    }
}
