/*
 * Brings up and takes down the program's services for in-process screen tests in two groups with a
 * fixed order, and StartAll and StopAll run both groups, the stop in reverse. A start step that
 * fails records a gtest failure and returns false at once, leaving what came before it running for
 * a stop to end.
 */
#include "support/screen/screen_services.h"

#include "audio/audio_sys.h"
#include "game/card_factory.h"
#include "game/game_settings.h"
#include "game/game_tables.h"
#include "gui/gui.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "rendering/debug_text.h"
#include "rendering/render_sys.h"

#include <gtest/gtest.h>

namespace ScreenServices
{
    bool StartMediaAndTables(CardList cards)
    {
        if (!RenderSys::Initialize())
        {
            ADD_FAILURE() << "the display did not start";
            return false;
        }
        if (!AudioSys::Initialize())
        {
            ADD_FAILURE() << "the sound did not start";
            return false;
        }
        Keyboard::CreateSingleton();
        Mouse::CreateSingleton();
        DebugText::CreateSingleton();
        if (!GameTables::CreateSingleton())
        {
            ADD_FAILURE() << "the rule tables could not be read";
            return false;
        }
        // The card list is read only when WITH_CARDS is asked for.
        if (cards == WITH_CARDS && !CardFactory::CreateSingleton())
        {
            ADD_FAILURE() << "the card list could not be read";
            return false;
        }
        return true;
    }

    void StopMediaAndTables()
    {
        // The reverse of the start order, so each service goes before those started ahead of it.
        CardFactory::DestroySingleton();
        GameTables::DestroySingleton();
        DebugText::DestroySingleton();
        Mouse::DestroySingleton();
        Keyboard::DestroySingleton();
        AudioSys::ShutDown();
        RenderSys::ShutDown();
    }

    void StartGuiAndSettings()
    {
        Gui::CreateSingleton();
        GameSettings::CreateSingleton();
    }

    void StopGuiAndSettings()
    {
        // The GUI's screens go first: a battle screen takes its match, and
        // its sounds, with it.
        Gui::DestroySingleton();
        GameSettings::DestroySingleton();
    }

    bool StartAll(CardList cards)
    {
        // The GUI and settings are not started when the first group failed.
        if (!StartMediaAndTables(cards))
            return false;
        StartGuiAndSettings();
        return true;
    }

    void StopAll()
    {
        // The GUI group goes before the media group, the reverse of StartAll.
        StopGuiAndSettings();
        StopMediaAndTables();
    }
}
