#include "game/game.h"

#include "data_stream/socket_data_stream.h"
#include "game/mission_info.h"
#include "utils/math.h"

#include <SDL.h>

#include <cstring>
#include <vector>

namespace
{
    struct RecordKind
    {
        int mTypeId;
        int mSize;
    };

    template <typename E>
    RecordKind KindOf()
    {
        return RecordKind{GlobalGetEventTypeId<E>(), static_cast<int>(sizeof(E))};
    }

    // The commands that a player issues. The map editor's commands
    // (CreateUnit, DestroyUnit) never come from the other computer: the
    // match derives those from the commands below on both sides.
    const std::vector<RecordKind>& PlayerCommandKinds()
    {
        static const std::vector<RecordKind> kinds = {
            KindOf<GameCommand::EndTurn>(),
            KindOf<GameCommand::UnfreezeUnit>(),
            KindOf<GameCommand::MoveUnit>(),
            KindOf<GameCommand::Attack>(),
            KindOf<GameCommand::Wait>(),
            KindOf<GameCommand::UndoMove>(),
            KindOf<GameCommand::BuyUnit>(),
            KindOf<GameCommand::MergeUnits>(),
            KindOf<GameCommand::LoadUnitForTransport>(),
            KindOf<GameCommand::UnloadUnitFromTransport>(),
            KindOf<GameCommand::PlayCard>(),
        };
        return kinds;
    }

    bool IsPlayerCommand(int typeId, int size)
    {
        for (const RecordKind& kind : PlayerCommandKinds())
        {
            if (kind.mTypeId == typeId && kind.mSize == size)
                return true;
        }
        return false;
    }

    int ReadBigEndianInt(const char* bytes)
    {
        const unsigned char* b = reinterpret_cast<const unsigned char*>(bytes);
        return static_cast<int>((static_cast<uint32_t>(b[0]) << 24) | (static_cast<uint32_t>(b[1]) << 16) |
                                (static_cast<uint32_t>(b[2]) << 8) | static_cast<uint32_t>(b[3]));
    }

    // The text of a chat line ends at its first zero byte and never beyond
    // its field; the bytes after the end are cleared so that no reader can
    // run past it.
    void TerminateChatText(char* text, int textSize)
    {
        const char* end = static_cast<const char*>(std::memchr(text, 0, textSize - 1));
        const int length = end ? static_cast<int>(end - text) : textSize - 1;
        std::memset(text + length, 0, textSize - length);
    }

    // The largest record that travels: a chat line.
    const int MAX_PAYLOAD_SIZE = static_cast<int>(sizeof(ChatEvent::Say));
}

void Game::ReceiveFromPeer()
{
    if (!mPeerStream || !mPeerStream->IsGood() || !mPeerStream->IsDataReady())
        return;

    // Each read blocks until its bytes are in, or until the stream gives up
    // on a stalled connection; a stream that gave up is read no further, so
    // one frame waits for one time-out at most.
    int channel = 2;
    mPeerStream->Read(&channel);
    if (!mPeerStream->IsGood())
        return;
    int typeId = 0;
    mPeerStream->Read(&typeId);
    if (!mPeerStream->IsGood())
        return;
    int size = 0;
    mPeerStream->Read(&size);
    if (!mPeerStream->IsGood())
        return;
    // There is no length word that would let a reader skip a message it
    // does not understand, so a size out of bounds loses the framing.
    if (size < 0 || size > MAX_PAYLOAD_SIZE)
    {
        Disconnect();
        return;
    }

    std::vector<char> payload(size);
    mPeerStream->Read(payload.data(), size);
    if (!mPeerStream->IsGood())
        return;

    if (channel == CHANNEL_COMMAND && IsPlayerCommand(typeId, size))
    {
        mCommandQueue->AddRawEvent(typeId, payload.data(), size);
        mCommandOrigins.push_back(ORIGIN_PEER);
    }
    else if (channel == CHANNEL_CHAT && typeId == GlobalGetEventTypeId<ChatEvent::Say>() &&
             size == MAX_PAYLOAD_SIZE)
    {
        const int textSize = ChatEvent::Say::TEXT_SIZE;
        const int team = ReadBigEndianInt(payload.data() + textSize);
        if (team != TEAM_ALLIES && team != TEAM_AXIS)
            return;
        TerminateChatText(payload.data(), textSize);
        mChatEventQueue->AddRawEvent(typeId, payload.data(), size);
    }
}

void Game::Disconnect()
{
    mPeerStream->Fail();
}

bool Game::SendOverNetwork(SocketDataStream* stream)
{
    ASSERT(mMissionInfo);
    int seed = static_cast<int>(SDL_GetTicks());
    SeedRandom(seed);
    stream->Write(&seed);
    mMissionInfo->Save(*stream);
    SavePlayers(*stream);
    mGameOptions.Save(*stream);
    SaveMapUnitAndGamestate(*stream);
    mPeerStream = stream;
    return stream->IsGood();
}

Game* Game::ReceiveOverNetwork(SocketDataStream* stream)
{
    int seed = 0;
    stream->Read(&seed);
    SeedRandom(seed);
    bool ok = false;
    Game* game = new Game(nullptr, *stream, ok);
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
    game->mPeerStream = stream;
    return game;
}
