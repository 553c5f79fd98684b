#include "game/game.h"

#include "data_stream/socket_data_stream.h"
#include "event_system/event_filter.h"
#include "game/mission_info.h"
#include "game/network_start_receiver.h"
#include "utils/math.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace
{
    // Channel, type id and payload size: enough to know a message's length.
    const size_t PEER_MESSAGE_HEADER_SIZE = 12;
}

void Game::ReceiveFromPeer()
{
    if (!mPeerStream || !mPeerStream->IsGood())
        return;
    // Everything that has arrived is taken, not one message a frame: a peer
    // that sends faster than the frames come must not build a backlog that
    // holds up its own commands, or the news of its leaving. The connection
    // may hold more than one pump takes, so it is pumped until it is empty
    // or the frame has spent its budget.
    const Uint32 start = mPeerStream->GetTicks();
    bool moreMayWait = true;
    while (moreMayWait && mPeerStream->IsGood())
    {
        moreMayWait = mPeerStream->Pump() > 0;
        while (HasWholePeerMessage())
        {
            ReadPeerMessage();
            if (mPeerStream->GetTicks() - start >= PEER_READ_BUDGET_MS)
                return;
        }
    }
}

bool Game::HasWholePeerMessage()
{
    if (!mPeerStream->IsGood() || !mPeerStream->HasArrived(PEER_MESSAGE_HEADER_SIZE))
        return false;
    char header[PEER_MESSAGE_HEADER_SIZE];
    mPeerStream->Peek(header, sizeof(header));
    // The size is the header's last word.
    MemoryDataStream sizeWord(std::string(header + 8, 4));
    int size = 0;
    sizeWord.Read(&size);
    // A size out of bounds is judged from the header alone: the queue then
    // ends the connection without waiting for a payload.
    const bool sizeInBounds = size >= 0 && size <= EventQueue::MAX_READ_EVENT_SIZE;
    return mPeerStream->HasArrived(PEER_MESSAGE_HEADER_SIZE + (sizeInBounds ? static_cast<size_t>(size) : 0));
}

void Game::ReadPeerMessage()
{
    int channel = 2;
    mPeerStream->Read(&channel);

    // The queue reads the rest of the message, consuming it whole even when
    // it is dropped, and fails the stream when it cannot stay in step.
    EventQueue::ReadResult result = EventQueue::READ_DROPPED;
    switch (channel)
    {
    case CHANNEL_COMMAND:
        result = mCommandQueue->ReadRawEvent(*mPeerStream, GameCommand::GetNetworkFilter());
        if (result == EventQueue::READ_QUEUED)
        {
            mQueuedCommands.push_back(QueuedCommand{ORIGIN_PEER, std::string()});
            if (++mWaitingPeerCommands > MAX_WAITING_PEER_COMMANDS)
                GiveUpPeer("the other computer sends commands faster than the match can apply them");
        }
        break;
    case CHANNEL_CHAT:
        result = mChatEventQueue->ReadRawEvent(*mPeerStream, ChatEvent::GetNetworkFilter());
        break;
    default:
        result = mCommandQueue->ReadRawEvent(*mPeerStream, EventFilter());
        break;
    }
    if (result == EventQueue::READ_DROPPED)
        CountDroppedPeerMessage();
}

void Game::CountDroppedPeerMessage()
{
    if (++mDroppedPeerMessages > MAX_DROPPED_PEER_MESSAGES)
        GiveUpPeer("the other computer keeps sending messages that the match cannot use");
}

void Game::GiveUpPeer(const char* reason)
{
    if (!mPeerStream->IsGood())
        return;
    std::printf("%s\n", reason);
    std::fflush(stdout);
    mPeerStream->Fail();
}

bool Game::SendOverNetwork(SocketDataStream* stream)
{
    const int seed = static_cast<int>(SDL_GetTicks());
    // The match owns the connection from here on, whatever happens.
    StartNetworkMatch(seed, stream);
    // The start is written in one piece, like every later message, and
    // leaves as the connection takes it.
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
    NetworkStartReceiver receiver(*stream);
    while (receiver.Step() == NetworkStartReceiver::RECEIVING)
        stream->WaitForBytes(receiver.GetTimeLeft());
    return receiver.TakeGame();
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
