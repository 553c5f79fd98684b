// Draws a mission's whole battle map, terrain, buildings and units, as the
// battle screen draws it, into one PNG: a map author sees every corner of a
// map at once instead of scrolling a match across it. It runs where the game
// runs, in the folder that holds data/ (a build folder), and needs a display
// (Xvfb will do):
//
//     map_picture data/missions/campaign/03_harvest_villages.mis harvest.png
//
// The screen is drawn a screenful at a time with the camera moved over the
// map, and the screenfuls are put side by side.
#include "game/deck.h"
#include "game/game.h"
#include "game/game_options.h"
#include "game/game_settings.h"
#include "game/game_tables.h"
#include "game/mission_info.h"
#include "game_view/camera.h"
#include "game_view/game_view.h"
#include "game_view/map_view.h"
#include "game_view/screen_map_canvas.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/debug_text.h"
#include "rendering/render_sys.h"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace
{
    // An RGBA picture, top row first.
    struct Picture
    {
        int width;
        int height;
        std::vector<unsigned char> bytes;
    };

    bool SavePng(const Picture& picture, const char* path)
    {
        png_image image;
        std::memset(&image, 0, sizeof(image));
        image.version = PNG_IMAGE_VERSION;
        image.width = static_cast<png_uint_32>(picture.width);
        image.height = static_cast<png_uint_32>(picture.height);
        image.format = PNG_FORMAT_RGBA;
        return png_image_write_to_file(&image, path, 0, picture.bytes.data(), picture.width * 4, nullptr) != 0;
    }

    // Draws the map with the camera's top-left corner on that world point
    // and copies what shows into the picture at the same place.
    void DrawScreenful(const GameView& view, int worldX, int worldY, Picture& picture)
    {
        RenderSys* render = RenderSys::GetSingleton();
        const int screenX = render->GetScreenSizeX();
        const int screenY = render->GetScreenSizeY();
        view.GetCamera()->SetTarget(static_cast<float>(worldX + screenX / 2),
                                    static_cast<float>(worldY + screenY / 2), 0.0f, true);
        render->Clear(0.0f, 0.0f, 0.0f);
        ScreenMapCanvas canvas;
        view.GetMapView()->Render(false, false, canvas);
        render->Flip();

        SDL_Surface* surface = nullptr;
        unsigned char* pixels = nullptr;
        render->TakeScreenshot(surface, pixels);
        // The screenshot's rows come bottom first.
        for (int row = 0; row < screenY && worldY + row < picture.height; ++row)
        {
            const int columns = std::min(screenX, picture.width - worldX);
            std::memcpy(&picture.bytes[(static_cast<size_t>(worldY + row) * picture.width + worldX) * 4],
                        pixels + static_cast<size_t>(screenY - 1 - row) * screenX * 4,
                        static_cast<size_t>(columns) * 4);
        }
        SDL_FreeSurface(surface);
        delete[] pixels;
    }

    bool DrawMission(const char* missionPath, const char* picturePath)
    {
        std::unique_ptr<MissionInfo> mission(MissionInfo::LoadFromMisFile(missionPath));
        if (!mission)
        {
            std::printf("%s: not a mission file\n", missionPath);
            return false;
        }
        Player::Type types[TEAM_COUNT] = {Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER};
        Deck* decks[TEAM_COUNT] = {new Deck(), new Deck()};
        Game* game = Game::LoadMap(mission.get(), types, decks, GameOptions(), nullptr);
        if (!game)
        {
            std::printf("%s: its map %s does not load\n", missionPath, mission->GetMapFileName().c_str());
            return false;
        }
        // The view owns the match from here on.
        GameView view(game, false);
        const MapView& map = *view.GetMapView();
        // The camera may go anywhere: the picture shows the map to its edges.
        view.GetCamera()->SetConstraints(-map.GetSizeX(), -map.GetSizeY(), 2 * map.GetSizeX(), 2 * map.GetSizeY());

        Picture picture = {map.GetSizeX(), map.GetSizeY(), {}};
        picture.bytes.resize(static_cast<size_t>(picture.width) * picture.height * 4);
        const RenderSys* render = RenderSys::GetSingleton();
        for (int y = 0; y < picture.height; y += render->GetScreenSizeY())
            for (int x = 0; x < picture.width; x += render->GetScreenSizeX())
                DrawScreenful(view, x, y, picture);
        if (!SavePng(picture, picturePath))
        {
            std::printf("%s: cannot be written\n", picturePath);
            return false;
        }
        return true;
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::printf("usage: map_picture MISSION.mis PICTURE.png (in the folder that holds data/)\n");
        return 2;
    }
    if (!RenderSys::Initialize())
    {
        std::printf("RenderSys could not be initialized.\n");
        return 1;
    }
    if (!GameTables::CreateSingleton())
    {
        std::printf("data/tables.txt could not be read.\n");
        RenderSys::ShutDown();
        return 1;
    }
    // The battle screen's widgets read these as they are made.
    Gui::CreateSingleton();
    Keyboard::CreateSingleton();
    Mouse::CreateSingleton();
    DebugText::CreateSingleton();
    GameSettings::CreateSingleton();

    const bool drawn = DrawMission(argv[1], argv[2]);

    GameSettings::DestroySingleton();
    DebugText::DestroySingleton();
    Mouse::DestroySingleton();
    Keyboard::DestroySingleton();
    Gui::DestroySingleton();
    GameTables::DestroySingleton();
    RenderSys::ShutDown();
    return drawn ? 0 : 1;
}
