#pragma once

#include "frontend/save_load_widget_listener.h"
#include "gui/group_widget.h"
#include "gui/widgets/popup_widget_listener.h"

#include <string>

class Game;
class PopupWidget;
class SaveLoadWidget;

// What the two load screens share: the save table of one folder in load
// mode under its title, in a canvas frame, and the message shown when a
// chosen save cannot be played. Each screen decides what a loaded save
// opens and where Back leads. The message stands on the GUI's top-level
// group while the screen takes no input, so it is always gone before the
// screen can leave; at shutdown the GUI deletes both.
class LoadScreen : public GroupWidget, public SaveLoadWidgetListener, public PopupWidgetListener
{
public:
    LoadScreen(const std::string& folder, const std::string& title);

    void SaveLoadWidget_Back() override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    virtual void Back() = 0;

    SaveLoadWidget* GetSaveLoadWidget() const { return mSaveLoadWidget; }
    const std::string& GetPopupText() const { return mPopupText; }
    PopupWidget* GetPopup() const { return mPopup; }

protected:
    // "The saved game could not be loaded." with "Ok"; the list stays.
    void DisplayLoadFailure();
    // The battle of a loaded match, in place of every menu.
    void StartBattle(Game* game);

private:
    LoadScreen(const LoadScreen&) = delete;
    LoadScreen& operator=(const LoadScreen&) = delete;

    SaveLoadWidget* mSaveLoadWidget;
    PopupWidget* mPopup;
    std::string mPopupText;
};
