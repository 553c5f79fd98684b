#include "frontend/wait_for_connect.h"

#include "data_stream/socket_data_stream.h"
#include "frontend/wait_for_connect_listener.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <SDL/SDL_net.h>

#include <vector>

WaitForConnect::WaitForConnect(Game* game, WaitForConnectListener* listener)
    : GroupWidget(0, 0), mGame(game), mListener(listener), mState(OPEN_PORT), mStream(nullptr),
      mTimeOutMs(SocketDataStream::TIME_OUT_MS), mClock(SDL_GetTicks), mPopup(nullptr)
{
}

WaitForConnect::~WaitForConnect()
{
    // A match still held owns the connection of a send that did not end.
    delete mGame;
}

void WaitForConnect::Update(float dt)
{
    GroupWidget::Update(dt);
    switch (mState)
    {
    case OPEN_PORT:
        if (CreateServerSocket())
            mState = SHOW_WAITING;
        else
            DisplayFailure("Could not open port 5931.");
        break;
    case SHOW_WAITING:
        DisplayWaitingForConnectionPopup();
        mState = ACCEPT;
        break;
    case ACCEPT:
        mClientSocket = mServerSocket->Accept();
        if (mClientSocket)
        {
            // Only the first computer plays; the port closes at once.
            mServerSocket.reset();
            mState = SHOW_SENDING;
        }
        break;
    case SHOW_SENDING:
        // Drawn once before the send begins.
        DisplaySendGamePopup();
        mState = SEND;
        break;
    case SEND:
        Send();
        break;
    case FAILED:
    case DONE:
        break;
    }
}

bool WaitForConnect::CreateServerSocket()
{
    IPaddress address;
    if (SDLNet_ResolveHost(&address, nullptr, PORT) == -1)
        return false;
    mServerSocket = TcpSocket::Listen(address);
    return mServerSocket != nullptr;
}

void WaitForConnect::DisplayPopup(const std::string& text, int itemId, const char* item)
{
    RemoveAllChildren();
    std::vector<PopupWidget::Item> items;
    if (item)
        items.push_back(PopupWidget::Item(item, itemId, itemId == CANCEL ? 27 : 0));
    mPopup = new PopupWidget(text, items, this);
    mPopupText = text;
    AddChild(mPopup, ADD_AT_END);
}

void WaitForConnect::DisplayWaitingForConnectionPopup()
{
    DisplayPopup("Waiting for connection...", CANCEL, "Cancel");
}

void WaitForConnect::DisplaySendGamePopup()
{
    DisplayPopup("Sending game...", CANCEL, nullptr);
}

void WaitForConnect::DisplayFailure(const std::string& text)
{
    DropConnection();
    DisplayPopup(text, FAILURE_OK, "Ok");
    mState = FAILED;
}

void WaitForConnect::DropConnection()
{
    mServerSocket.reset();
    mClientSocket.reset();
    // The match goes with the connection it owns.
    delete mGame;
    mGame = nullptr;
    mStream = nullptr;
}

void WaitForConnect::Send()
{
    if (!mStream)
    {
        mStream = new SocketDataStream(std::move(mClientSocket));
        mStream->SetTimeOut(mTimeOutMs);
        mStream->SetClock(mClock);
        // The match owns the connection from here on; the start leaves as
        // the connection takes it, a frame at a time.
        mGame->SendOverNetwork(mStream);
    }
    else
    {
        mStream->Pump();
    }
    if (!mStream->IsGood())
        DisplayFailure("Could not send the game.");
    else if (mStream->GetUnsentCount() == 0)
        StartBattle();
}

void WaitForConnect::StartBattle()
{
    mStream = nullptr;
    Gui* gui = Gui::GetSingleton();
    // This screen and the one that started it go with the rest.
    gui->GetTopLevelGroupWidget()->RemoveAllChildren();
    gui->HideMenuScene();
    new GameView(mGame, true);
    mGame = nullptr;
    mState = DONE;
    mListener->WaitForConnect_Connected();
}

void WaitForConnect::Cancel()
{
    DropConnection();
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(this);
    mState = DONE;
    mListener->WaitForConnect_Cancel();
}

void WaitForConnect::PopupWidget_ItemActivated(PopupWidget*, int id)
{
    if ((id == CANCEL || id == FAILURE_OK) && mState != DONE)
        Cancel();
}
