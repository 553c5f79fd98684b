#pragma once

#include "gui/group_widget.h"
#include "gui/widgets/popup_widget_listener.h"

#include <SDL/SDL_net.h>

#include <memory>
#include <string>

class Game;
class NetworkStartSender;
class PopupWidget;
class WaitForConnectListener;

// The host's side of a network match: it listens on the game's port for the
// other computer, takes the first that connects (and closes the port, so no
// second one is served), sends it the seed and the match, and opens the
// battle. Nothing here waits on the network: the accept is polled and the
// send moves what the connection takes, once a frame, so "Cancel" and the
// drawing go on. A port that cannot be opened, and a send that fails or
// stalls, are told to the player before the screen behind is given back.
class WaitForConnect : public GroupWidget, public PopupWidgetListener
{
public:
    static const int PORT = 5931;

    enum State
    {
        OPEN_PORT,
        SHOW_WAITING,
        ACCEPT,
        SHOW_SENDING,
        SEND,
        FAILED,
        DONE
    };

    enum PopupId
    {
        CANCEL = 0,
        FAILURE_OK = 1
    };

    // Takes the match, which a remote player plays on one side.
    WaitForConnect(Game* game, WaitForConnectListener* listener);
    ~WaitForConnect() override;

    // Tests shorten how long a send may go without progress.
    void SetTimeOut(int milliseconds) { mTimeOutMs = milliseconds; }

    void Update(float dt) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    State GetState() const { return mState; }
    // The message shown, empty when none.
    const std::string& GetPopupText() const { return mPopupText; }
    PopupWidget* GetPopup() const { return mPopup; }

    // Gives up: the port and any connection close, the match is dropped and
    // the screen behind is given back.
    void Cancel();

private:
    WaitForConnect(const WaitForConnect&) = delete;
    WaitForConnect& operator=(const WaitForConnect&) = delete;

    bool CreateServerSocket();
    void CloseServerSocket();
    void CloseClientSocket();
    void DisplayPopup(const std::string& text, int itemId, const char* item);
    void DisplayWaitingForConnectionPopup();
    void DisplaySendGamePopup();
    void DisplayFailure(const std::string& text);
    void Send();
    void StartBattle();

    Game* mGame;
    WaitForConnectListener* mListener;
    State mState;
    TCPsocket mServerSocket;
    TCPsocket mClientSocket;
    std::unique_ptr<NetworkStartSender> mSender;
    int mSeed;
    int mTimeOutMs;
    PopupWidget* mPopup;
    std::string mPopupText;
};
