/*
 * Drives the joining side of a network match through a small state machine that Update advances
 * once per frame. Connect only arms RESOLVE. In the next frame Resolve looks the name up and
 * creates a TcpConnector, StepConnect polls it until it hands over its socket, and StepReceive
 * polls a NetworkStartReceiver reading the host's start until it yields the Game. Any failure
 * shows a popup and parks the state at FAILED, where Update does nothing until the popup's item
 * resets the connector, stream and receiver and returns to IDLE.
 */
#include "frontend/connect_screen2.h"

#include "data_stream/socket_data_stream.h"
#include "frontend/tcp_connector.h"
#include "frontend/versus_menu_screen.h"
#include "game/game.h"
#include "game/network_start_receiver.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/clickable_text_widget.h"
#include "gui/widgets/frame_widget.h"
#include "gui/widgets/image_button_widget.h"
#include "gui/widgets/popup_widget.h"
#include "gui/widgets/text_widget.h"
#include "rendering/font_manager.h"
#include "rendering/image_manager.h"
#include "rendering/render_sys.h"

#include <SDL/SDL_net.h>

#include <cctype>
#include <vector>

namespace
{
    const int KEY_ESCAPE = 27;
}

ConnectScreen2::ConnectScreen2()
    : GroupWidget(0, 0), mAddressField(nullptr), mConnectButton(nullptr), mCloseButton(nullptr), mState(IDLE),
      mTimeOutMs(TcpConnector::TIME_OUT_MS), mClock(SDL_GetTicks), mPopup(nullptr)
{
    RenderSys* renderSys = RenderSys::GetSingleton();
    FontManager* fonts = renderSys->GetFontManager();
    const Font* font = fonts->GetFont("typewriter", 24);

    // The field starts right after the label's width, on the same line.
    TextWidget* label = new TextWidget(0, 0, "IP Address: ", font);
    AddChild(label, ADD_AT_END);
    mAddressField = new EditableTextWidget(label->GetX() + label->GetSizeX(), 0, 250, "", true, font,
                                           Colour(0.9f, 0.9f, 0.9f, 1.0f));
    mAddressField->SetKeepFocus(true);
    mAddressField->SetListener(this);
    AddChild(mAddressField, ADD_AT_END);

    mConnectButton = new ClickableTextWidget(0, 0, "Connect", fonts->GetFont("typewriter", 30));
    mConnectButton->SetListener(this);
    // Snapping first gives the group the width of the label and field, so the Connect button can
    // be centred under that row.
    SnapToChildren();
    mConnectButton->SetX(GetX() + (GetSizeX() - mConnectButton->GetSizeX()) / 2);
    mConnectButton->SetY(mAddressField->GetY() + mAddressField->GetSizeY() + 24);
    AddChild(mConnectButton, ADD_AT_END);
    SnapToChildren();

    // Added at the front so it draws behind the rest; it frames the group with a 30 pixel margin,
    // and the close button is then placed inside its top-right corner.
    FrameWidget* frame = FrameWidget::Create(0, 0, 0, 0, "data/gui/frames/metal");
    frame->Frame(this, 30, 30);
    AddChild(frame, ADD_AT_FRONT);

    mCloseButton = new ImageButtonWidget(0, 0, renderSys->GetImageManager()->GetImage("data/gui/close.png"));
    mCloseButton->SetTooltip("Close");
    mCloseButton->SetListener(this);
    // Escape acts like clicking the close button.
    mCloseButton->SetKeyboardShortcut(KEY_ESCAPE, false, false, false);
    mCloseButton->SetX(frame->GetX() + frame->GetSizeX() - mCloseButton->GetSizeX() - 16);
    mCloseButton->SetY(frame->GetY() + 16);
    AddChild(mCloseButton, ADD_AT_END);

    SnapToChildren();
    // After the last snap the whole panel, frame included, is centred on the screen.
    SetX((renderSys->GetScreenSizeX() - GetSizeX()) / 2);
    SetY((renderSys->GetScreenSizeY() - GetSizeY()) / 2);
}

// Here, where the connector and the receiver are complete types.
ConnectScreen2::~ConnectScreen2() = default;

void ConnectScreen2::Update(float dt)
{
    // Children update first; then one step of the current stage runs, so a slow stage is polled
    // once per frame rather than holding the frame up.
    GroupWidget::Update(dt);
    switch (mState)
    {
    case RESOLVE:
        Resolve();
        break;
    case CONNECTING:
        StepConnect();
        break;
    case RECEIVING:
        StepReceive();
        break;
    case IDLE:
    case FAILED:
        break;
    }
}

void ConnectScreen2::ButtonWidget_Activated(ButtonWidget* button)
{
    if (button == mConnectButton)
        Connect();
    else if (button == mCloseButton)
        Back();
}

void ConnectScreen2::EditableTextWidget_EnterPressed(EditableTextWidget*)
{
    Connect();
}

void ConnectScreen2::Connect()
{
    // Ignored while an attempt or a failure popup is under way, and for an empty address, so Enter
    // and the button cannot start a second attempt on top of the first.
    if (mState != IDLE || mAddressField->GetText().empty())
        return;
    // The lookup waits in the next frame, once this has been drawn.
    DisplayPopup("Connecting...", CANCEL, "Cancel");
    mState = RESOLVE;
}

void ConnectScreen2::Resolve()
{
    const std::string& name = mAddressField->GetText();
    IPaddress address;
    // A malformed name fails without calling the resolver; either failure leaves the state at
    // FAILED.
    if (!IsWellFormedHostName(name) || SDLNet_ResolveHost(&address, name.c_str(), PORT) == -1)
    {
        DisplayErrorPopup("Could not resolve host name.");
        return;
    }
    mConnector.reset(new TcpConnector(address, mTimeOutMs, mClock));
    mState = CONNECTING;
    // Stepped at once, so a connect that completes immediately moves on in this same frame.
    StepConnect();
}

void ConnectScreen2::StepConnect()
{
    switch (mConnector->Step())
    {
    case TcpConnector::CONNECTED:
        // The connector's socket moves into the stream, which gets the same time-out and clock, so
        // the receipt is bounded the same way as the connect.
        mStream.reset(new SocketDataStream(mConnector->TakeSocket()));
        mStream->SetTimeOut(mTimeOutMs);
        mStream->SetClock(mClock);
        mReceiver.reset(new NetworkStartReceiver(*mStream));
        mConnector.reset();
        mState = RECEIVING;
        StepReceive();
        break;
    case TcpConnector::FAILED:
        mConnector.reset();
        DisplayErrorPopup("Could not connect to host.");
        break;
    case TcpConnector::CONNECTING:
        break;
    }
}

void ConnectScreen2::StepReceive()
{
    switch (mReceiver->Step())
    {
    case NetworkStartReceiver::COMPLETE:
        StartBattle();
        break;
    case NetworkStartReceiver::FAILED:
        mReceiver.reset();
        mStream.reset();
        DisplayErrorPopup("Invalid game data received.");
        break;
    case NetworkStartReceiver::RECEIVING:
        break;
    }
}

void ConnectScreen2::StartBattle()
{
    Game* game = mReceiver->TakeGame();
    // The match owns the connection now.
    mStream.release();
    mReceiver.reset();
    ClosePopup();
    mState = IDLE;
    Gui* gui = Gui::GetSingleton();
    // The screen leaves the top-level group and the menu backdrop is hidden before the battle view
    // is created.
    gui->GetTopLevelGroupWidget()->RemoveChild(this);
    gui->HideMenuScene();
    new GameView(game, true);
}

void ConnectScreen2::DisplayPopup(const std::string& text, int id, const char* item)
{
    // Only one popup stands at a time: an earlier one, such as "Connecting...", is removed before
    // an error popup replaces it.
    ClosePopup();
    mPopup = new PopupWidget(text, {PopupWidget::Item(item, id, 0)}, this);
    mPopupText = text;
    Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(mPopup, ADD_AT_END);
    // The screen is disabled and hidden while the popup shows, so its field and buttons take no
    // input.
    SetDisabled(true);
    SetVisible(false);
}

void ConnectScreen2::DisplayErrorPopup(const std::string& text)
{
    DisplayPopup(text, FAILURE_OK, "Ok");
    // FAILED stops Update from stepping until the player answers the popup.
    mState = FAILED;
}

void ConnectScreen2::ClosePopup()
{
    if (mPopup)
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(mPopup);
    mPopup = nullptr;
    mPopupText.clear();
}

void ConnectScreen2::PopupWidget_ItemActivated(PopupWidget*, int)
{
    // "Cancel" drops the connection under way, "Ok" the failure told; either
    // way the player may correct the address and try again.
    mConnector.reset();
    mReceiver.reset();
    mStream.reset();
    ClosePopup();
    mState = IDLE;
    SetDisabled(false);
    SetVisible(true);
    // Focus returns to the field so the address can be edited right away.
    mAddressField->SetFocus(true);
}

void ConnectScreen2::Back()
{
    GroupWidget* screens = Gui::GetSingleton()->GetTopLevelGroupWidget();
    screens->RemoveChild(this);
    // Closing goes back to the versus menu, a new screen added in this one's place.
    screens->AddChild(new VersusMenuScreen(), ADD_AT_END);
}

bool ConnectScreen2::IsWellFormedHostName(const std::string& name)
{
    // Letters, digits and hyphens in dot-separated labels of 1 to 63
    // characters, 253 in all; dotted addresses are names of this form too.
    if (name.empty() || name.size() > 253)
        return false;
    size_t labelLength = 0;
    for (size_t i = 0; i <= name.size(); ++i)
    {
        // Running i up to the size closes the last label the same way a dot does. Example: in
        // "ab.-c" the second label ends at i = 5 with length 2, so name[3] is its first character,
        // a hyphen, and the name is refused; "a..b" fails on the empty label between the dots.
        if (i == name.size() || name[i] == '.')
        {
            if (labelLength == 0 || labelLength > 63 || name[i - 1] == '-' || name[i - labelLength] == '-')
                return false;
            labelLength = 0;
        }
        else if (std::isalnum(static_cast<unsigned char>(name[i])) || name[i] == '-')
        {
            ++labelLength;
        }
        else
        {
            return false;
        }
    }
    return true;
}
