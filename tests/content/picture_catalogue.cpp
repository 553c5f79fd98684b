/*
 * Builds, once per run, the list of every picture path with its expected size and tiling, and
 * every animation with its minimum frame count and frame size. Most entries come from helpers that
 * splice folder, team, unit, terrain and join names into paths. Build calls those helpers in a
 * fixed order, and each one appends to the same two vectors of a Catalogue. Everything keeps the
 * result in a function-local static, so the paths are generated on the first call only. Pictures
 * and Animations hand out copies of those vectors. JoinSuffixes serves both the terrain helper
 * here and outside callers.
 */
#include "picture_catalogue.h"

#include "game/mission_info.h"
#include "game_view/terrain_joins.h"

namespace PictureCatalogue
{
    // Walks every join mask from 0 to SUFFIX_COUNT - 1 and keeps the suffix TerrainJoins gives for
    // it, leaving out any mask whose suffix is "xxx". The set drops duplicates, so two masks that
    // share one suffix yield one entry and their pictures are listed once.
    std::set<std::string> JoinSuffixes()
    {
        std::set<std::string> suffixes;
        for (int mask = 0; mask < TerrainJoins::SUFFIX_COUNT; ++mask)
            if (std::string(TerrainJoins::GetSuffix(mask)) != "xxx")
                suffixes.insert(TerrainJoins::GetSuffix(mask));
        return suffixes;
    }

    namespace
    {
        // Adds nine pictures per frame style: four 8x8 corners drawn once, top and bottom edges
        // repeated across, left and right edges repeated down, and a 64x64 middle repeated both
        // ways. The four styles Build passes give 36 entries, and every repeated side is 64, a
        // power of two as the tiling check requires.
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

        // Adds four pictures per scroll bar: the arrows and handle at fixed sizes, and a 24x256
        // track that repeats down, so its height is the one side checked for a power of two.
        void AddScrollBar(std::vector<Picture>& pictures, const std::string& name)
        {
            const std::string folder = "data/gui/scrollbars/" + name + "/";
            pictures.push_back({folder + "up_arrow.png", 24, 24, Tiling::None});
            pictures.push_back({folder + "down_arrow.png", 24, 24, Tiling::None});
            pictures.push_back({folder + "bar.png", 24, 256, Tiling::AlongY});
            pictures.push_back({folder + "handle.png", 24, 32, Tiling::None});
        }

        // The shore pieces of the lake and the directions of the river mouths
        // that the battle map builds picture names from.
        const char* const kShorePieces[] = {"1a", "1b", "1c", "2a", "2b", "2c", "2d", "3a", "3b",
                                             "3c", "4a", "4b", "4c", "4d", "5a", "5b", "5c", "6"};
        // Six mouth directions times four frames give the 24 river-mouth tiles AddTerrainSet lists
        // per set, and the 18 shore pieces give 72 lake-edge tiles the same way.
        const char* const kMouthDirections[] = {"ur", "r", "dr", "dl", "l", "ul"};

        // The terrain folders, by terrain type.
        const char* const kTerrainFolders[] = {"grass", "forest", "mountains", "river",  "lake",    "road",
                                               "city",  "factory", "capital_city", "airport", "seaport", "bridge"};

        // The unit folders, by unit type.
        const char* const kUnitFolders[] = {"infantry", "tank",    "artillery",    "sniper",       "truck",
                                            "flamethrower", "zeppelin", "fighter", "anti-air", "battleship",
                                            "cruiser",  "torpedo-boat", "transport-ship", "bomber", "machine-gun"};

        // One picture set of the battle map: data/terrain/ or data/terrain_mini/.
        void AddTerrainSet(const std::string& set, std::vector<Picture>& pictures, std::vector<Animation>& animations)
        {
            // Every path below is relative to this folder, so the same calls list the full-size
            // set under data/terrain/ and the mini-map set under data/terrain_mini/, with
            // identical names and the same 78x85 size.
            const std::string folder = "data/" + set + "/";
            // tile adds one non-repeating picture; still adds an animation that needs at least one
            // 78x85 frame.
            auto tile = [&](const std::string& path) {
                pictures.push_back({folder + path, 78, 85, Tiling::None});
            };
            auto still = [&](const std::string& path) {
                animations.push_back({folder + path, 1, 78, 85, false});
            };
            // Each terrain's count of numbered variations. With the loop below, grass gives
            // grass0.anim to grass3.anim, e.g. "data/terrain/grass/grass0.anim", and the seven
            // entries list 15 animations in all.
            const std::pair<const char*, int> variations[] = {
                {"grass", 4}, {"forest", 3}, {"mountains", 3}, {"city", 2}, {"factory", 1}, {"airport", 1},
                {"seaport", 1}};
            for (const auto& [terrain, count] : variations)
            {
                for (int i = 0; i < count; ++i)
                    still(std::string(terrain) + "/" + terrain + std::to_string(i) + ".anim");
            }
            // Each of the three teams has a capital animation and two flag pictures, giving 3
            // animations and 6 pictures per set.
            for (const char* team : {"allies", "axis", "neutral"})
            {
                still(std::string("capital_city/") + team + "/capital.anim");
                tile(std::string("flags/") + team + "/flag.png");
                tile(std::string("flags/") + team + "/capturing.png");
            }
            tile("fog_of_war.png");
            still("road/road.anim");
            still("bridge/bridge.anim");
            // The mini map's water is flat colour and does not animate.
            const int riverFrames = set == "terrain_mini" ? 1 : 4;
            animations.push_back({folder + "river/river.anim", riverFrames, 78, 85, false});
            animations.push_back({folder + "lake/lake.anim", 4, 78, 85, false});
            // These two cycles are marked names-only and have no frame size. The test checks only
            // that each has at least four durations and that no file of those bare names sits
            // beside the .anim.
            animations.push_back({folder + "lake/transitions/transitions.anim", 4, 0, 0, true});
            animations.push_back({folder + "river/river_to_lake/river_to_lake.anim", 4, 0, 0, true});
            // For each join suffix, lists a road and a bridge picture plus one river picture per
            // river frame: 6 pictures per suffix in data/terrain/ and 3 in data/terrain_mini/.
            for (const std::string& suffix : JoinSuffixes())
            {
                tile("road/road_" + suffix + ".png");
                tile("bridge/bridge_" + suffix + ".png");
                for (int frame = 0; frame < riverFrames; ++frame)
                    tile("river/river_" + suffix + "-w" + std::to_string(frame) + ".png.png");
            }
            // Four frames per shore piece; e.g. piece "1a", frame 0 gives
            // "lake/transitions/lake-1a-t0.png.png" under the set's folder.
            for (const char* piece : kShorePieces)
            {
                for (int frame = 0; frame < 4; ++frame)
                    tile(std::string("lake/transitions/lake-") + piece + "-t" + std::to_string(frame) + ".png.png");
            }
            // Four frames per mouth direction; e.g. "ur", frame 2 gives
            // "river/river_to_lake/river_to_lake-ur-m2.png.png".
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
        // Returns the decimal text of the value, used to spell the health-row names such as
        // "10_hp".
        std::string Number(int value)
        {
            return std::to_string(value);
        }

        // The pictures of the screens, by the acceptance list of the content.
        void AddScreens(std::vector<Picture>& pictures, std::vector<Animation>& animations)
        {
            // add prefixes "data/" and never marks a picture as repeating. The two pictures that
            // do repeat, the white dot and the score line, push their Picture directly with
            // Tiling::Both.
            auto add = [&](const std::string& path, int width, int height) {
                pictures.push_back({"data/" + path, width, height, Tiling::None});
            };
            add("gui/corvellan.png", 1024, 200);
            add("gui/close.png", 32, 32);
            for (const char* name : {"next_page", "tut_next_page", "tut_prev_page", "tut_minimize", "tut_unminimize"})
                add(std::string("gui/") + name + ".png", 24, 24);
            pictures.push_back({"data/gui/white_dot.png", 1, 1, Tiling::Both});
            add("gui/hex_outline.png", 78, 85);
            add("gui/rank_star.png", 28, 28);
            add("gui/big_star_on.png", 36, 36);
            add("gui/big_star_off.png", 36, 36);
            pictures.push_back({"data/gui/score_line.png", 8, 4, Tiling::Both});
            add("gui/card.png", 272, 288);
            add("gui/save_load_back.png", 512, 64);
            add("gui/new_campaign_letter.png", 600, 700);
            for (const char* name : {"allies", "central", "opponent_ai", "opponent_remote", "opponent_hotseat"})
                add(std::string("gui/") + name + ".png", 64, 48);

            add("gui/side_bar/back.png", 1024, 112);
            for (const char* name : {"end_turn", "show_grid", "menu", "prev_unit", "next_unit", "deck", "deck_flash"})
                add(std::string("gui/side_bar/") + name + ".png", 28, 28);
            for (const char* name : {"attack_range", "movement_range", "vision_range", "ammo", "defense", "capture",
                                     "damage", "counter_damage"})
            {
                add(std::string("gui/side_bar/") + name + ".png", 16, 16);
            }

            // The health row: 12 high, each as wide as its number.
            auto row = [&](const std::string& name) {
                // A width of 0 lets each number's picture be as wide as it needs, while all of
                // them share the 12-pixel height.
                pictures.push_back({"data/gui/unit_hp/" + name + ".png", 0, 12, Tiling::None});
            };
            // Values 0 to 10 in both the _hp and _sup series give 22 names. Then come 6 _xp, 3 _t
            // and 3 named pieces, for 34 row pictures.
            for (int value = 0; value <= 10; ++value)
            {
                row(Number(value) + "_hp");
                row(Number(value) + "_sup");
            }
            for (int value = 0; value <= 5; ++value)
                row(Number(value) + "_xp");
            for (int value = 0; value <= 2; ++value)
                row(Number(value) + "_t");
            for (const char* name : {"left_bracket", "right_bracket", "no_ammo"})
                row(name);

            add("gui/halfsize_unit_icons/empty.png", 40, 40);
            add("gui/unit_info_sheet/back.png", 560, 544);
            // For each of the 15 unit folders, lists a half-size icon and an info-sheet picture
            // per team plus one editor icon, giving 75 pictures.
            for (const char* unit : kUnitFolders)
            {
                for (const char* team : {"allies", "axis"})
                {
                    add(std::string("gui/halfsize_unit_icons/") + unit + "/" + team + "/default.png", 40, 40);
                    add(std::string("gui/unit_info_sheet/units/") + team + "/" + unit + ".png", 256, 256);
                }
                add(std::string("gui/editor/") + unit + "_icon.png", 64, 64);
            }
            for (const char* name : {"paint_icon", "erase_icon", "eyedropper_icon", "save_icon", "exit_icon",
                                     "allies_icon", "axis_icon", "neutral_icon"})
            {
                add(std::string("gui/editor/") + name + ".png", 64, 64);
            }
            // Each of the 12 terrain folders has a 64x64 editor button and a 20x20 mini-map tile.
            for (const char* terrain : kTerrainFolders)
            {
                add(std::string("gui/editor/") + terrain + ".png", 64, 64);
                add(std::string("mini_map/") + terrain + ".png", 20, 20);
            }
            add("mini_map/unit.png", 20, 20);
            add("mini_map2/allied_unit.png", 40, 40);
            add("mini_map2/central_unit.png", 40, 40);

            for (const char* name : {"none_hover", "select_hover", "move", "move_hover", "selected", "attack",
                                     "attack_range", "attack_hover"})
            {
                // Every map indicator needs at least two 78x85 frames.
                animations.push_back({std::string("data/map_indicators/") + name + ".anim", 2, 78, 85, false});
            }

            // The campaign map's expected size comes from MissionInfo, so changing those constants
            // changes what the test demands of map.png.
            add("gui/campaign_map/map.png", MissionInfo::CAMPAIGN_MAP_WIDTH, MissionInfo::CAMPAIGN_MAP_HEIGHT);
            add("gui/campaign_map/quit.png", 40, 40);
            for (const char* team : {"allies", "axis"})
            {
                const std::string folder = std::string("data/gui/campaign_map/flag/") + team + "/";
                // For each of the two teams, idle needs at least 8 frames and capture at least 12,
                // all 110x76.
                animations.push_back({folder + "idle.anim", 8, 110, 76, false});
                animations.push_back({folder + "capture.anim", 12, 110, 76, false});
            }
            add("gui/campaign_map/flag/star/off1.png", 16, 16);
            for (const char* name : {"off", "on"})
                animations.push_back({std::string("data/gui/campaign_map/flag/star/") + name + ".anim", 1, 16, 16, false});
            animations.push_back({"data/gui/campaign_map/flag/star/show.anim", 6, 16, 16, false});
            add("gui/campaign_map/flag/selection/selection1.png", 110, 76);
            animations.push_back({"data/gui/campaign_map/flag/selection/selection.anim", 8, 110, 76, false});

            add("splash/splash.png", 1024, 768);
            add("splash/star_small.png", 8, 8);
            add("splash/star_medium.png", 16, 16);
            add("splash/star_large.png", 32, 32);
            add("flags/allies.png", 1024, 768);
            for (const char* name : {"sergeant", "general", "colonel", "air_marshal", "admiral", "enemy_general"})
                add(std::string("portraits/") + name + ".png", 160, 200);
            add("capturing/captured.png", 192, 64);
            add("capturing/capturing.png", 192, 64);
            add("ambushed/ambushed.png", 192, 64);
            animations.push_back({"data/repair/heal.anim", 8, 64, 64, false});
            animations.push_back({"data/repair/repair.anim", 8, 64, 64, false});

            for (const char* team : {"allies", "axis"})
            {
                const std::string fighter = std::string("data/menu_scene/fighter/") + team + "/";
                // Each menu-scene animation needs at least one frame, every frame at the fixed
                // size given.
                animations.push_back({fighter + "fly.anim", 1, 96, 48, false});
                animations.push_back({fighter + "attack.anim", 1, 96, 48, false});
                animations.push_back({std::string("data/menu_scene/zeppelin/") + team + "/fly.anim", 1, 256, 96, false});
            }
            animations.push_back({"data/menu_scene/explosion/neutral/explode.anim", 1, 64, 64, false});
            animations.push_back({"data/menu_scene/smoke/neutral/white_smoke.anim", 1, 32, 32, false});
            animations.push_back({"data/menu_scene/smoke/neutral/black_smoke.anim", 1, 32, 32, false});
            animations.push_back({"data/menu_scene/confetti/neutral/confetti.anim", 1, 8, 8, false});
            animations.push_back({"data/menu_scene/fireworks_rocket/neutral/rocket.anim", 1, 24, 8, false});
            for (const char* folder : {"fireworks1", "fireworks2"})
            {
                for (const char* name : {"fw-a", "fw-b"})
                {
                    animations.push_back(
                        {std::string("data/menu_scene/") + folder + "/neutral/" + name + ".anim", 1, 16, 16, false});
                }
            }
        }

        // Holds the two lists Build fills; Everything keeps one instance for the whole run.
        struct Catalogue
        {
            std::vector<Picture> pictures;
            std::vector<Animation> animations;
        };

        // Appends in a fixed order: the fixed GUI pictures and mouse pointers, the frames, the
        // scroll bars, both terrain sets, the screens, and then the widget-test and unit
        // animations.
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

            AddScreens(pictures, animations);

            // The frames of data/test.anim are named relative to data/unit_images rather than the
            // .anim's own folder. It needs at least two frames of any one size.
            animations.push_back({"data/test.anim", 2, 0, 0, false, "data/unit_images"});
            // Each unit folder and team has an idle animation of at least 4 frames and an attack
            // of at least 6, giving 60 animations. A frame size of 0 makes the first frame's size
            // the one all others must match.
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

        // The static is initialised on the first call only. C++ guarantees that this
        // initialisation runs once even when several threads call at the same time.
        const Catalogue& Everything()
        {
            static const Catalogue catalogue = Build();
            return catalogue;
        }
    }

    // Returns a copy, so callers may change or reorder their list without touching the cached
    // catalogue.
    std::vector<Picture> Pictures()
    {
        return Everything().pictures;
    }

    std::vector<Animation> Animations()
    {
        return Everything().animations;
    }
}
