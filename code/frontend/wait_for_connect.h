#pragma once

#include "data_stream/tcp_socket.h"
#include "gui/group_widget.h"
#include "gui/widgets/popup_widget_listener.h"

#include <memory>
#include <string>

class Game;
class PopupWidget;
class SocketDataStream;
class WaitForConnectListener;

// The host's side of a network match: it listens on the game's port for the
// other computer, takes the first that connects (and closes the port, so no
// second one is served), sends it the seed and the match, and opens the
// battle. Nothing here waits on the network: the accept is polled and the
// send moves what the connection takes, once a frame, so "Cancel" and the
// drawing go on. A port that cannot be opened, and a send that fails or has
// not gone whole within the connection's time-out, are told to the player
// before the screen behind is given back.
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

    // Tests shorten how long the send may take, and step the clock that
    // measures it.
    void SetTimeOut(int milliseconds) { mTimeOutMs = milliseconds; }
    void SetClock(NetworkClock clock) { mClock = std::move(clock); }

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
    void DisplayPopup(const std::string& text, int itemId, const char* item);
    void DisplayWaitingForConnectionPopup();
    void DisplaySendGamePopup();
    void DisplayFailure(const std::string& text);
    // Closes the port and any connection and drops the match.
    void DropConnection();
    void Send();
    void StartBattle();

    Game* mGame;
    WaitForConnectListener* mListener;
    State mState;
    std::unique_ptr<TcpSocket> mServerSocket;
    std::unique_ptr<TcpSocket> mClientSocket;
    // The match's connection while the start leaves; the match owns it.
    SocketDataStream* mStream;
    int mTimeOutMs;
    NetworkClock mClock;
    PopupWidget* mPopup;
    std::string mPopupText;
};
