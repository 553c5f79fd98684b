#pragma once

#include "data_stream/tcp_socket.h"
#include "gui/group_widget.h"
#include "gui/widgets/button_widget_listener.h"
#include "gui/widgets/editable_text_widget.h"
#include "gui/widgets/popup_widget_listener.h"

#include <memory>
#include <string>

class ClickableTextWidget;
class ImageButtonWidget;
class NetworkStartReceiver;
class PopupWidget;
class SocketDataStream;
class TcpConnector;

// The joining side of a network match: the player types the host's address
// and connects; the host's start arrives and the battle opens with this
// computer's side local. Only the name lookup may wait, and only once
// "Connecting..." has been drawn; the connect and the receipt run across
// frames, so "Cancel" acts at once, and each gives up after its time-out.
// Every failure is told in a popup, after which the address is still there
// to be corrected. The popup stands on the GUI's top-level group while the
// screen takes no input, and the screen closes it before it leaves for the
// battle; at shutdown the GUI deletes both.
class ConnectScreen2 : public GroupWidget,
                       public ButtonWidgetListener,
                       public EditableTextWidget::Listener,
                       public PopupWidgetListener
{
public:
    static const int PORT = 5931;

    enum State
    {
        IDLE,
        RESOLVE,
        CONNECTING,
        RECEIVING,
        FAILED
    };

    enum PopupId
    {
        CANCEL = 0,
        FAILURE_OK = 1
    };

    ConnectScreen2();
    ~ConnectScreen2() override;

    // Tests shorten how long the connect and the receipt may take, and
    // step the clock that measures it.
    void SetTimeOut(int milliseconds) { mTimeOutMs = milliseconds; }
    void SetClock(NetworkClock clock) { mClock = std::move(clock); }

    void Update(float dt) override;
    void ButtonWidget_Activated(ButtonWidget* button) override;
    void EditableTextWidget_EnterPressed(EditableTextWidget* field) override;
    void PopupWidget_ItemActivated(PopupWidget* popup, int id) override;

    void Connect();
    void Back();

    State GetState() const { return mState; }
    const std::string& GetPopupText() const { return mPopupText; }
    PopupWidget* GetPopup() const { return mPopup; }
    EditableTextWidget* GetAddressField() const { return mAddressField; }
    const ClickableTextWidget* GetConnectButton() const { return mConnectButton; }
    const ImageButtonWidget* GetCloseButton() const { return mCloseButton; }

    // Whether the text can be a host name or a dotted address at all: one
    // that cannot is refused without asking the resolver, which could
    // otherwise spend its whole time-out on it.
    static bool IsWellFormedHostName(const std::string& name);

private:
    ConnectScreen2(const ConnectScreen2&) = delete;
    ConnectScreen2& operator=(const ConnectScreen2&) = delete;

    void Resolve();
    void StepConnect();
    void StepReceive();
    void DisplayPopup(const std::string& text, int id, const char* item);
    void DisplayErrorPopup(const std::string& text);
    void ClosePopup();
    void StartBattle();

    EditableTextWidget* mAddressField;
    ClickableTextWidget* mConnectButton;
    ImageButtonWidget* mCloseButton;
    State mState;
    std::unique_ptr<TcpConnector> mConnector;
    std::unique_ptr<SocketDataStream> mStream;
    std::unique_ptr<NetworkStartReceiver> mReceiver;
    int mTimeOutMs;
    NetworkClock mClock;
    PopupWidget* mPopup;
    std::string mPopupText;
};
