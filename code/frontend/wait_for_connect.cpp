#include "frontend/wait_for_connect.h"

#include "frontend/network_start_sender.h"
#include "frontend/wait_for_connect_listener.h"
#include "data_stream/socket_data_stream.h"
#include "game/game.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"

#include <SDL.h>

#include <vector>

WaitForConnect::WaitForConnect(Game* game, WaitForConnectListener* listener)
    : GroupWidget(0, 0), mGame(game), mListener(listener), mState(OPEN_PORT), mServerSocket(nullptr),
      mClientSocket(nullptr), mSeed(0), mTimeOutMs(NetworkStartSender::TIME_OUT_MS), mPopup(nullptr)
{
}

WaitForConnect::~WaitForConnect()
{
    CloseServerSocket();
    CloseClientSocket();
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
        mClientSocket = SDLNet_TCP_Accept(mServerSocket);
        if (mClientSocket)
        {
            // Only the first computer plays; the port closes at once.
            CloseServerSocket();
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
    mServerSocket = SDLNet_TCP_Open(&address);
    return mServerSocket != nullptr;
}

void WaitForConnect::CloseServerSocket()
{
    if (mServerSocket)
        SDLNet_TCP_Close(mServerSocket);
    mServerSocket = nullptr;
}

void WaitForConnect::CloseClientSocket()
{
    if (mClientSocket)
        SDLNet_TCP_Close(mClientSocket);
    mClientSocket = nullptr;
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
    CloseServerSocket();
    CloseClientSocket();
    mSender.reset();
    DisplayPopup(text, FAILURE_OK, "Ok");
    mState = FAILED;
}

void WaitForConnect::Send()
{
    if (!mSender)
    {
        mSeed = static_cast<int>(SDL_GetTicks());
        mSender.reset(new NetworkStartSender(mClientSocket, mGame->WriteNetworkStart(mSeed), mTimeOutMs));
    }
    switch (mSender->Step())
    {
    case NetworkStartSender::SENT:
        StartBattle();
        break;
    case NetworkStartSender::FAILED:
        DisplayFailure("Could not send the game.");
        break;
    case NetworkStartSender::SENDING:
        break;
    }
}

void WaitForConnect::StartBattle()
{
    mSender.reset();
    mGame->StartNetworkMatch(mSeed, new SocketDataStream(mClientSocket));
    mClientSocket = nullptr;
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
    CloseServerSocket();
    CloseClientSocket();
    mSender.reset();
    delete mGame;
    mGame = nullptr;
    Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveChild(this);
    mState = DONE;
    mListener->WaitForConnect_Cancel();
}

void WaitForConnect::PopupWidget_ItemActivated(PopupWidget*, int id)
{
    if ((id == CANCEL || id == FAILURE_OK) && mState != DONE)
        Cancel();
}
