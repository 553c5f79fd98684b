#pragma once

#include <SDL_events.h>

#include "menu_scene/menu_scene.h"

class GroupWidget;
class Image;
class MenuSceneConfig;
class TooltipWidget;

// The one object between SDL's events and the screens: it owns the
// top-level widget group under which every screen lives, the tooltip box,
// the pointer, which it draws itself (the system pointer is hidden), and
// the menu backdrop. It keeps the quit flag that ends the program and the
// pause flag that stops the frame loop while the program has lost the
// input focus.
class Gui
{
public:
    static void CreateSingleton();
    // Null before creation and after destruction.
    static Gui* GetSingleton() { return msSingleton; }
    static void DestroySingleton();

    // Screens are added to and removed from this group.
    GroupWidget* GetTopLevelGroupWidget() const { return mTopLevelGroup; }

    // Routes one event. Losing the input focus pauses the frame loop and the
    // music, regaining it resumes both; F1 toggles the mouse and keyboard
    // grab and, like every key, reaches the widgets. Mouse events reach them
    // only while the pointer is shown, and each one delivered decides the
    // tooltip.
    void ProcessSDLEvent(const SDL_Event& event);
    // The screens, then the tooltip, then the backdrop.
    void Update(float dt);
    // The backdrop, the screens, the tooltip, then the pointer centred on
    // the position of this frame's mouse snapshot, while it is shown and its
    // picture exists.
    void Render() const;
    // Whether the frame just updated may be left undrawn: no backdrop is
    // shown (its planes, flag and confetti move all the time) and every
    // screen on the top-level group says it only animates. The pointer and
    // the tooltip move only with input, which the frame loop draws anyway.
    bool IsOnlyAnimating() const;

    // Hiding the pointer also hides the tooltip; showing it brings the
    // tooltip back only with the next mouse movement.
    void ShowMousePointer(bool show);
    bool IsMousePointerVisible() const { return mMousePointerVisible; }
    // The one tooltip box, shown or not.
    const TooltipWidget* GetTooltipWidget() const { return mTooltip; }
    // The picture "data/gui/mouse_pointers/" + name; a missing one draws
    // no pointer.
    void SetMousePointerImage(const char* name);
    // The picture the pointer is drawn with; null for none.
    const Image* GetMousePointerImage() const { return mMousePointerImage; }

    // Maps a position in the video mode's pixels onto the logical screen.
    static void ConvertMouseCoords(int& x, int& y);

    // A backdrop of that kind from the defaults and "config.txt", unless a
    // backdrop is shown already, of whatever kind: to change the kind, hide
    // it first.
    void ShowMenuScene(MenuScene::SceneType type);
    void ShowMenuScene(const MenuSceneConfig& config, MenuScene::SceneType type);
    void HideMenuScene();
    // Null while no backdrop is shown.
    const MenuScene* GetMenuScene() const { return mMenuScene; }

    // Ends the program at the frame loop's next test; never cleared.
    void SetQuit() { mQuit = true; }
    bool GetQuit() const { return mQuit; }
    bool IsPaused() const { return mPaused; }

private:
    Gui();
    ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    // Shows the tooltip of the top-most widget under the point that has one,
    // placed beside it by TooltipPlacement, or hides the tooltip.
    void DoToolTip(int x, int y);

    static Gui* msSingleton;

    GroupWidget* mTopLevelGroup;
    bool mMousePointerVisible;
    const Image* mMousePointerImage;
    bool mQuit;
    TooltipWidget* mTooltip;
    MenuScene* mMenuScene;
    bool mPaused;
};

// The character itself when it is below 128; 0 for anything else (the game
// types only plain ASCII).
char UnicodeToAscii(int unicode);
