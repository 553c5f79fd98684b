/*
 * Builds, reads, writes and tears down one side of a match. A player owns its deck and, when it is
 * a computer side made with a match, an AiPlayer bound to that match through a GameControl; the
 * destructor deletes both. Reading goes through the stream constructor, which reports soundness
 * through a flag, and Load turns a failed read into null. Save writes team, type, money, deck and
 * fog flag in the same order the reader takes them.
 */
#include "game/player.h"

#include "ai/ai_player.h"
#include "data_stream/data_stream.h"
#include "game/deck.h"
#include "game/game_control.h"
#include "game/match_bounds.h"
#include "utils/assert.h"

Player::Player(Team team, Type type, Deck* deck, Game* game)
    : mTeam(team), mType(type), mDeck(deck), mAiPlayer(nullptr), mMoney(0), mDisableFogOfWar(false)
{
    ASSERT(deck);
    if (mType == TYPE_CPU && game)
        mAiPlayer = new AiPlayer(GameControl(*game), mTeam);
}

Player::Player(DataStream& stream, Game* game, bool& ok)
    : mTeam(TEAM_NOBODY), mType(TYPE_LOCAL_USER), mDeck(nullptr), mAiPlayer(nullptr), mMoney(0),
      mDisableFogOfWar(false)
{
    // Set false first so that every early return reports a damaged record; only the last line can
    // make it true.
    ok = false;
    stream.ReadOrWriteEnum(DataStream::READ, &mTeam);
    stream.ReadOrWriteEnum(DataStream::READ, &mType);
    stream.Read(&mMoney);
    // A record that names no playing team or no kind of player cannot come
    // from a sound file or peer; the opponent would play a team that the
    // match does not have. No match has money below 0 or beyond its bound.
    if (stream.HadShortRead() || (mTeam != TEAM_ALLIES && mTeam != TEAM_AXIS) ||
        (mType != TYPE_LOCAL_USER && mType != TYPE_REMOTE_USER && mType != TYPE_CPU) ||
        !MatchBounds::IsWithin(mMoney, 0, MatchBounds::MAX_MONEY))
        return;
    // The opponent is made before the deck is read, so a record that fails afterwards is still
    // freed whole when Load deletes it.
    if (mType == TYPE_CPU && game)
        mAiPlayer = new AiPlayer(GameControl(*game), mTeam);
    mDeck = Deck::Load(stream);
    if (!mDeck)
        return;
    stream.Read(&mDisableFogOfWar);
    // Also catches a fog flag cut short at the end of the stream.
    ok = stream.IsGood() && !stream.HadShortRead();
}

Player::~Player()
{
    delete mAiPlayer;
    delete mDeck;
}

Player* Player::Load(DataStream& stream, Game* game)
{
    bool ok = false;
    // The object always exists once constructed, even for a bad record; deleting it frees whatever
    // it had already made.
    Player* player = new Player(stream, game, ok);
    if (!ok)
    {
        delete player;
        return nullptr;
    }
    return player;
}

bool Player::Save(DataStream& stream)
{
    stream.ReadOrWriteEnum(DataStream::WRITE, &mTeam);
    stream.ReadOrWriteEnum(DataStream::WRITE, &mType);
    stream.Write(&mMoney);
    // Every player from the first constructor or from Load holds a deck, so this never runs on
    // null.
    mDeck->Save(stream);
    stream.Write(&mDisableFogOfWar);
    return stream.IsGood();
}

void Player::Update()
{
    if (mAiPlayer)
        mAiPlayer->Update();
}

void Player::SwapLocalAndRemote()
{
    switch (mType)
    {
    case TYPE_LOCAL_USER: mType = TYPE_REMOTE_USER; break;
    case TYPE_REMOTE_USER: mType = TYPE_LOCAL_USER; break;
    // A computer player reaching here keeps its type.
    default: ASSERT(false); break;
    }
}
