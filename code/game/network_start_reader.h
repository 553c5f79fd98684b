#pragma once

#include <cstddef>
#include <memory>
#include <string>

class Game;

// The joining computer's reading of the host's start (seed and match) from
// bytes that arrive in pieces, so that the screen never waits on the
// network. The start carries no length: after each piece the reader tries
// to build the match from everything so far; a start that is merely cut
// short waits for more, one that is wrong is refused at once. The match is
// used only once read whole, and the bytes after it (the host's first
// messages) are kept for the match's connection.
class NetworkStartReader
{
public:
    enum Result
    {
        NEED_MORE,
        COMPLETE,
        INVALID
    };

    // No sound start is anywhere near this long; a host that goes on past
    // it is not sending one.
    static const size_t MAX_START_BYTES = 8 * 1024 * 1024;

    NetworkStartReader();
    ~NetworkStartReader();

    // Adds the bytes that arrived and tries the start again; once complete
    // or invalid the result stays and later bytes go to the rest.
    Result Add(const std::string& bytes);
    Result GetResult() const { return mResult; }

    // After COMPLETE: the match (the caller owns it from then on, null when
    // taken), the seed it came with and the bytes after it.
    Game* TakeGame();
    int GetSeed() const { return mSeed; }
    const std::string& GetRest() const { return mRest; }

private:
    NetworkStartReader(const NetworkStartReader&) = delete;
    NetworkStartReader& operator=(const NetworkStartReader&) = delete;

    void TryRead();
    void Refuse();

    std::string mBytes;
    Result mResult;
    std::unique_ptr<Game> mGame;
    int mSeed;
    std::string mRest;
    // A start cut short cannot be read before the bytes reach past the
    // read that ran short: pieces that stop before it are only kept, so a
    // host that trickles its start byte by byte costs no parse per byte.
    size_t mNextTryAt;
};
