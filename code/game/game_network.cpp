#include "game/game.h"

#include "data_stream/socket_data_stream.h"
#include "event_system/event_filter.h"
#include "game/mission_info.h"
#include "utils/math.h"

#include <SDL.h>

#include <string>

void Game::ReceiveFromPeer()
{
    if (!mPeerStream || !mPeerStream->IsGood() || !mPeerStream->IsDataReady())
        return;

    int channel = 2;
    mPeerStream->Read(&channel);
    if (!mPeerStream->IsGood())
        return;

    // The queue reads the rest of the message, consuming it whole even when
    // it is dropped, and fails the stream when it cannot stay in step.
    switch (channel)
    {
    case CHANNEL_COMMAND:
        if (mCommandQueue->ReadRawEvent(*mPeerStream, GameCommand::GetNetworkFilter()) == EventQueue::READ_QUEUED)
            mQueuedCommands.push_back(QueuedCommand{ORIGIN_PEER, std::string()});
        break;
    case CHANNEL_CHAT:
        mChatEventQueue->ReadRawEvent(*mPeerStream, ChatEvent::GetNetworkFilter());
        break;
    default:
        mCommandQueue->ReadRawEvent(*mPeerStream, EventFilter());
        break;
    }
}

bool Game::SendOverNetwork(SocketDataStream* stream)
{
    const int seed = static_cast<int>(SDL_GetTicks());
    // The match owns the connection from here on, whatever happens.
    StartNetworkMatch(seed, stream);
    // The start leaves in one transfer, like every later message.
    std::string bytes = WriteNetworkStart(seed);
    if (bytes.empty())
    {
        // The other computer could not read it back; the connection is of
        // no further use.
        stream->Fail();
        return false;
    }
    stream->Write(&bytes[0], static_cast<int>(bytes.size()));
    return stream->IsGood();
}

std::string Game::WriteNetworkStart(int seed) const
{
    MemoryDataStream start;
    int seedWord = seed;
    start.Write(&seedWord);
    if (!SaveWholeMatch(start))
        return std::string();
    return start.GetBytes();
}

void Game::StartNetworkMatch(int seed, SocketDataStream* stream)
{
    mPeerStream = stream;
    SeedRandom(static_cast<unsigned int>(seed));
}

Game* Game::ReceiveOverNetwork(SocketDataStream* stream)
{
    int seed = 0;
    Game* game = ReadNetworkStart(*stream, seed);
    if (game)
        game->StartNetworkMatch(seed, stream);
    return game;
}

Game* Game::ReadNetworkStart(DataStream& start, int& seed)
{
    seed = 0;
    start.Read(&seed);
    bool ok = false;
    Game* game = new Game(nullptr, start, ok);
    // The host plays one side and its person at this computer the other;
    // anything else (a computer player, two people on one side) is not a
    // network match.
    if (ok)
    {
        const Player::Type first = game->mPlayers[TEAM_ALLIES]->GetType();
        const Player::Type second = game->mPlayers[TEAM_AXIS]->GetType();
        ok = (first == Player::TYPE_LOCAL_USER && second == Player::TYPE_REMOTE_USER) ||
             (first == Player::TYPE_REMOTE_USER && second == Player::TYPE_LOCAL_USER);
    }
    if (!ok)
    {
        delete game;
        return nullptr;
    }
    for (Player* player : game->mPlayers)
        player->SwapLocalAndRemote();
    return game;
}

void Game::SendToPeer(std::string message)
{
    mPeerStream->Write(&message[0], static_cast<int>(message.size()));
}
