// Network host and join on real loopback TCP at the game's port, against
// fake peers made of plain sockets: what the host sends, when the port
// opens and closes, and what the joining side makes of good and bad starts.
// Every wait has a deadline; nothing here waits on the network inside a
// frame of the game.
#include "menu_fixture.h"

#include "frontend/connect_screen2.h"
#include "frontend/versus_menu_screen.h"
#include "frontend/wait_for_connect.h"
#include "frontend/wait_for_connect_listener.h"
#include "data_stream/memory_data_stream.h"
#include "game/game.h"
#include "game/map.h"
#include "game/mission_info.h"
#include "game/network_start_reader.h"
#include "game_view/game_view.h"
#include "gui/gui.h"
#include "gui/widgets/popup_widget.h"
#include "support/loopback.h"
#include "support/step_clock.h"

#include <SDL.h>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace
{
    const int PORT = 5931;
    // How far the screens' network clock moves in each frame of a test.
    const Uint32 FRAME_MS = 100;

    // A plain socket of the test's own, closed with it.
    class PeerSocket
    {
    public:
        explicit PeerSocket(int descriptor = -1) : mDescriptor(descriptor) {}
        ~PeerSocket() { Close(); }
        PeerSocket(const PeerSocket&) = delete;
        PeerSocket& operator=(const PeerSocket&) = delete;

        int Get() const { return mDescriptor; }
        void Close()
        {
            if (mDescriptor >= 0)
                close(mDescriptor);
            mDescriptor = -1;
        }
        void Reset(int descriptor)
        {
            Close();
            mDescriptor = descriptor;
        }

    private:
        int mDescriptor;
    };

    sockaddr_in Loopback()
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(PORT);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }

    // A connection to the game's port on this computer; -1 when refused.
    int ConnectToPort()
    {
        const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback();
        if (connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0)
        {
            close(descriptor);
            return -1;
        }
        return descriptor;
    }

    // A listening socket on the game's port, as a fake host or a squatter.
    // With a backlog of 0 the kernel queues one connection; while that one
    // is not accepted, later connects are neither taken nor refused.
    int ListenOnPort(int backlog = 4)
    {
        const int descriptor = socket(AF_INET, SOCK_STREAM, 0);
        const int yes = 1;
        setsockopt(descriptor, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
        const sockaddr_in address = Loopback();
        if (bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
            listen(descriptor, backlog) != 0)
        {
            close(descriptor);
            return -1;
        }
        return descriptor;
    }

    bool IsReadable(int descriptor)
    {
        pollfd waiting{descriptor, POLLIN, 0};
        return poll(&waiting, 1, 0) > 0;
    }

    // Whatever has arrived; `closed` tells whether the other side closed.
    std::string ReceiveWaiting(int descriptor, bool& closed)
    {
        std::string bytes;
        char buffer[4096];
        closed = false;
        for (;;)
        {
            const ssize_t received = recv(descriptor, buffer, sizeof(buffer), MSG_DONTWAIT);
            if (received > 0)
                bytes.append(buffer, static_cast<size_t>(received));
            else
            {
                closed = received == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
                return bytes;
            }
        }
    }

    bool SendAll(int descriptor, const std::string& bytes)
    {
        size_t sent = 0;
        while (sent < bytes.size())
        {
            const ssize_t now = send(descriptor, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (now <= 0)
                return false;
            sent += static_cast<size_t>(now);
        }
        return true;
    }

    std::string Word(int value)
    {
        std::string bytes;
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<char>((value >> shift) & 0xff));
        return bytes;
    }

    struct WaitRecorder : public WaitForConnectListener
    {
        void WaitForConnect_Connected() override { ++connected; }
        void WaitForConnect_Cancel() override { ++cancelled; }
        int connected = 0;
        int cancelled = 0;
    };
}

class NetworkTest : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(HoldGamePort());
        mNet.reset(new Loopback::NetSession());
        ASSERT_TRUE(mNet->IsUp());
    }

    void TearDown() override
    {
        // The screens close their sockets before SDL_net stops.
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrame();
        mNet.reset();
        MenuTest::TearDown();
    }

    WaitForConnect* Host(Game* game)
    {
        WaitForConnect* wait = new WaitForConnect(game, &mRecorder);
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(wait);
        return wait;
    }

    ConnectScreen2* OpenJoin()
    {
        ConnectScreen2* screen = new ConnectScreen2();
        screen->SetTimeOut(2000);
        screen->SetClock(mClock.Get());
        Gui::GetSingleton()->GetTopLevelGroupWidget()->AddChild(screen);
        RunFrames(2);
        return screen;
    }

    // Types the address and presses Enter, then waits for the popup's text.
    std::string JoinAndWaitForMessage(ConnectScreen2* screen, const std::string& address,
                                      const std::function<void()>& eachFrame = [] {})
    {
        TypeText(address);
        PressKey("Return");
        EXPECT_TRUE(RunUntil(
            [&] {
                eachFrame();
                mClock.Advance(FRAME_MS);
                return screen->GetState() == ConnectScreen2::FAILED;
            },
            15000));
        return screen->GetPopupText();
    }

    std::unique_ptr<Loopback::NetSession> mNet;
    WaitRecorder mRecorder;
    StepClock mClock;
};

TEST_F(NetworkTest, TheHostSendsTheSeedAndTheMatchToTheFirstComputerOnly)
{
    std::unique_ptr<Game> copy(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER, true));
    WaitForConnect* wait = Host(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER, true));
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::ACCEPT; }));
    EXPECT_EQ("Waiting for connection...", wait->GetPopupText());
    Screenshot("host-waiting");

    PeerSocket client(ConnectToPort());
    ASSERT_GE(client.Get(), 0);
    std::string received;
    bool closed = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            received += ReceiveWaiting(client.Get(), closed);
            return received.size() >= 4 && received.size() >= copy->WriteNetworkStart(0).size();
        },
        15000));
    MemoryDataStream seedStream(received.substr(0, 4));
    int seed = 0;
    seedStream.Read(&seed);
    EXPECT_EQ(copy->WriteNetworkStart(seed), received);
    EXPECT_FALSE(closed);

    ASSERT_TRUE(RunUntil([&] { return FindScreen<GameView>() != nullptr; }));
    EXPECT_EQ(1, mRecorder.connected);
    EXPECT_EQ(nullptr, FindScreen<WaitForConnect>());
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_TRUE(game.IsNetworkGame());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_REMOTE_USER, game.GetPlayer(TEAM_AXIS)->GetType());
    // The port closed once the first computer was taken.
    PeerSocket second(ConnectToPort());
    EXPECT_LT(second.Get(), 0);
}

TEST_F(NetworkTest, CancelFreesThePortAndAPortInUseIsTold)
{
    WaitForConnect* wait = Host(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::ACCEPT; }));
    wait->GetPopup()->ActivateItem(0);
    EXPECT_EQ(1, mRecorder.cancelled);
    RunFrames(2);
    EXPECT_EQ(nullptr, FindScreen<WaitForConnect>());
    PeerSocket squatter(ListenOnPort());
    ASSERT_GE(squatter.Get(), 0) << "the port is still held";

    wait = Host(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::FAILED; }));
    EXPECT_EQ("Could not open port 5931.", wait->GetPopupText());
    Screenshot("host-port-in-use");
    EXPECT_EQ(1, mRecorder.cancelled);
    wait->GetPopup()->ActivateItem(0);
    EXPECT_EQ(2, mRecorder.cancelled);
}

TEST_F(NetworkTest, ASendThatFailsIsTold)
{
    WaitForConnect* wait = Host(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    ASSERT_TRUE(RunUntil([&] { return wait->GetState() == WaitForConnect::ACCEPT; }));
    {
        // A computer that connects and vanishes, resetting the line, once
        // the host has taken it and before the host sends: a reset that came
        // before the host took the connection could leave nothing to take.
        PeerSocket client(ConnectToPort());
        ASSERT_GE(client.Get(), 0);
        ASSERT_TRUE(RunUntil([&] { return wait->GetState() != WaitForConnect::ACCEPT; }));
        ASSERT_EQ(WaitForConnect::SHOW_SENDING, wait->GetState());
        const linger abort = {1, 0};
        setsockopt(client.Get(), SOL_SOCKET, SO_LINGER, &abort, sizeof(abort));
    }
    ASSERT_TRUE(RunUntil([&] {
        return wait->GetState() == WaitForConnect::FAILED || FindScreen<GameView>() != nullptr;
    }));
    ASSERT_EQ(WaitForConnect::FAILED, wait->GetState());
    EXPECT_EQ("Could not send the game.", wait->GetPopupText());
    wait->GetPopup()->ActivateItem(0);
    EXPECT_EQ(1, mRecorder.cancelled);
}

TEST_F(NetworkTest, AConnectNeitherTakenNorRefusedCanBeCancelledAndGivesUp)
{
    PeerSocket host(ListenOnPort(0));
    ASSERT_GE(host.Get(), 0);
    // Fills the host's only place in its queue.
    PeerSocket first(ConnectToPort());
    ASSERT_GE(first.Get(), 0);

    ConnectScreen2* screen = OpenJoin();
    screen->SetTimeOut(1500);
    TypeText("127.0.0.1");
    PressKey("Return");
    ASSERT_TRUE(RunUntil([&] { return screen->GetState() == ConnectScreen2::CONNECTING; }));
    // Frames go on while the connect waits, and "Cancel" takes one.
    RunFrames(5);
    ASSERT_EQ(ConnectScreen2::CONNECTING, screen->GetState());
    EXPECT_EQ("Connecting...", screen->GetPopupText());
    Screenshot("join-connecting");
    screen->GetPopup()->ActivateItem(0);
    EXPECT_EQ(ConnectScreen2::IDLE, screen->GetState());
    EXPECT_EQ(nullptr, screen->GetPopup());
    RunFrames(2);
    EXPECT_TRUE(screen->IsVisible());
    EXPECT_EQ("127.0.0.1", screen->GetAddressField()->GetText());

    // Left alone, the same connect is given up after the time-out, and
    // frames go on meanwhile.
    PressKey("Return");
    int framesWaited = 0;
    EXPECT_TRUE(RunUntil(
        [&] {
            ++framesWaited;
            mClock.Advance(FRAME_MS);
            return screen->GetState() == ConnectScreen2::FAILED;
        },
        15000));
    EXPECT_EQ("Could not connect to host.", screen->GetPopupText());
    EXPECT_GE(framesWaited, 1500 / static_cast<int>(FRAME_MS)) << "the connect waited inside a frame";
}

TEST_F(NetworkTest, TheJoiningSideTellsEachFailureAndKeepsTheAddress)
{
    ConnectScreen2* screen = OpenJoin();
    PressKey("Return");
    EXPECT_EQ(ConnectScreen2::IDLE, screen->GetState());
    EXPECT_EQ(nullptr, screen->GetPopup());

    EXPECT_EQ("Could not resolve host name.", JoinAndWaitForMessage(screen, "no such host!"));
    Screenshot("join-unresolved");
    screen->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_EQ("no such host!", screen->GetAddressField()->GetText());
    EXPECT_TRUE(screen->GetAddressField()->IsFocused());
    EXPECT_TRUE(screen->IsVisible());

    screen->GetAddressField()->SetText("");
    EXPECT_EQ("Could not connect to host.", JoinAndWaitForMessage(screen, "127.0.0.1"));
    screen->GetPopup()->ActivateItem(0);
    RunFrames(2);
    EXPECT_EQ("127.0.0.1", screen->GetAddressField()->GetText());

    PressKey("Escape");
    EXPECT_NE(nullptr, FindScreen<VersusMenuScreen>());
    EXPECT_EQ(nullptr, FindScreen<ConnectScreen2>());
}

TEST_F(NetworkTest, AHostileHostsStartsAreRefusedAndTheConnectionClosed)
{
    std::unique_ptr<Game> computer(LoadVersusMission("skirmish", Player::TYPE_CPU));
    std::unique_ptr<Game> remote(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    const std::string good = remote->WriteNetworkStart(7);
    // The match block (the board first) ends the start.
    MemoryDataStream block;
    ASSERT_TRUE(remote->SaveMapUnitAndGamestate(block));
    const size_t blockOffset = good.size() - block.GetBytes().size();
    ASSERT_EQ(block.GetBytes(), good.substr(blockOffset));
    // The map's file name, as the start carries it.
    const std::string mapName = remote->GetMissionInfo()->GetMapFileName();
    const size_t mapNameOffset = good.find(Word(static_cast<int>(mapName.size())) + mapName);
    ASSERT_NE(std::string::npos, mapNameOffset);
    const std::string outside = "/etc/passwd";

    struct Case
    {
        const char* name;
        std::string start;
        bool closeAfter;
    };
    const Case cases[] = {
        {"four bytes, then the end", Word(12345), true},
        {"a huge text", Word(1) + Word(0x7fffffff), false},
        {"a computer player", computer->WriteNetworkStart(7), false},
        // A board far beyond any map, announced and never sent.
        {"an oversized map", good.substr(0, blockOffset) + Word(Map::MAX_TILE_COUNT_PER_SIDE + 1) + Word(8), false},
        {"a file name outside data/",
         good.substr(0, mapNameOffset) + Word(static_cast<int>(outside.size())) + outside +
             good.substr(mapNameOffset + 4 + mapName.size()),
         false},
        {"garbage", Word(1) + std::string(64, '\xff'), false},
        {"silence", std::string(), false},
    };
    PeerSocket host(ListenOnPort());
    ASSERT_GE(host.Get(), 0);
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        ConnectScreen2* screen = OpenJoin();
        screen->SetTimeOut(500);
        PeerSocket joined;
        const std::string message = JoinAndWaitForMessage(screen, "127.0.0.1", [&] {
            if (joined.Get() >= 0 || !IsReadable(host.Get()))
                return;
            joined.Reset(accept(host.Get(), nullptr, nullptr));
            SendAll(joined.Get(), test.start);
            if (test.closeAfter)
                joined.Close();
        });
        EXPECT_EQ("Invalid game data received.", message);
        if (joined.Get() >= 0)
        {
            bool closed = false;
            EXPECT_TRUE(RunUntil([&] {
                ReceiveWaiting(joined.Get(), closed);
                return closed;
            })) << "the connection stays open";
        }
        Gui::GetSingleton()->GetTopLevelGroupWidget()->RemoveAllChildren();
        RunFrames(2);
    }
}

// A host that sends its start a byte a frame cannot keep the joining side
// waiting: the start must come whole within the time-out, counted from the
// connection, however its bytes keep coming; the frames go on meanwhile.
TEST_F(NetworkTest, AStartThatTricklesInIsGivenUpAfterTheTimeOut)
{
    std::unique_ptr<Game> hosted(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    const std::string start = hosted->WriteNetworkStart(5);
    PeerSocket host(ListenOnPort());
    ASSERT_GE(host.Get(), 0);
    ConnectScreen2* screen = OpenJoin();
    PeerSocket joined;
    size_t sent = 0;
    int framesReceiving = 0;
    const std::string message = JoinAndWaitForMessage(screen, "127.0.0.1", [&] {
        if (joined.Get() < 0)
        {
            if (IsReadable(host.Get()))
                joined.Reset(accept(host.Get(), nullptr, nullptr));
            return;
        }
        if (screen->GetState() == ConnectScreen2::RECEIVING)
            ++framesReceiving;
        SendAll(joined.Get(), start.substr(sent, 1));
        ++sent;
    });
    EXPECT_EQ("Invalid game data received.", message);
    // 2000 ms at 100 ms a frame.
    EXPECT_GE(framesReceiving, 18);
    EXPECT_LE(framesReceiving, 22);
    EXPECT_LT(sent, start.size());
}

TEST_F(NetworkTest, AGoodStartOpensTheBattleWithTheJoiningSideLocal)
{
    std::unique_ptr<Game> hosted(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    PeerSocket host(ListenOnPort());
    ASSERT_GE(host.Get(), 0);
    ConnectScreen2* screen = OpenJoin();
    TypeText("127.0.0.1");
    PressKey("Return");
    PeerSocket joined;
    const std::string start = hosted->WriteNetworkStart(99);
    bool wholeSent = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            if (joined.Get() < 0 && IsReadable(host.Get()))
            {
                joined.Reset(accept(host.Get(), nullptr, nullptr));
                // The start in two pieces, a frame or more apart.
                SendAll(joined.Get(), start.substr(0, start.size() / 2));
            }
            else if (joined.Get() >= 0 && !wholeSent && screen->GetState() == ConnectScreen2::RECEIVING)
            {
                // The screen goes once the start is whole: it is not looked
                // at after this.
                SendAll(joined.Get(), start.substr(start.size() / 2));
                wholeSent = true;
            }
            return FindScreen<GameView>() != nullptr;
        },
        15000));
    const Game& game = FindScreen<GameView>()->GetGame();
    EXPECT_TRUE(game.IsNetworkGame());
    EXPECT_EQ(Player::TYPE_REMOTE_USER, game.GetPlayer(TEAM_ALLIES)->GetType());
    EXPECT_EQ(Player::TYPE_LOCAL_USER, game.GetPlayer(TEAM_AXIS)->GetType());
    EXPECT_EQ(nullptr, FindScreen<ConnectScreen2>());
}

TEST_F(NetworkTest, TheStartIsUsedOnlyOnceWholeAndWhatFollowsStaysForTheMatch)
{
    std::unique_ptr<Game> hosted(LoadVersusMission("skirmish", Player::TYPE_REMOTE_USER));
    const std::string start = hosted->WriteNetworkStart(4242);
    const std::string following = Word(1) + Word(7) + "chat";
    const std::string bytes = start + following;
    // In pieces of 997 bytes, and byte by byte as a slow host may send it
    // (the reader skips the attempts that cannot succeed yet): incomplete
    // until the piece that ends it, whatever the cut.
    for (const size_t pieceSize : {size_t(997), size_t(1)})
    {
        SCOPED_TRACE(pieceSize);
        NetworkStartReader reader;
        size_t given = 0;
        while (given < bytes.size() && reader.GetResult() == NetworkStartReader::NEED_MORE)
        {
            const std::string piece = bytes.substr(given, pieceSize);
            reader.Add(piece);
            given += piece.size();
            if (given < start.size())
            {
                ASSERT_EQ(NetworkStartReader::NEED_MORE, reader.GetResult()) << given;
            }
        }
        reader.Add(bytes.substr(given));
        ASSERT_EQ(NetworkStartReader::COMPLETE, reader.GetResult());
        EXPECT_EQ(4242, reader.GetSeed());
        EXPECT_EQ(following, reader.GetRest());
        std::unique_ptr<Game> joined(reader.TakeGame());
        ASSERT_TRUE(joined);
        EXPECT_EQ(Player::TYPE_REMOTE_USER, joined->GetPlayer(TEAM_ALLIES)->GetType());
        EXPECT_EQ(Player::TYPE_LOCAL_USER, joined->GetPlayer(TEAM_AXIS)->GetType());
    }

    NetworkStartReader refused;
    EXPECT_EQ(NetworkStartReader::INVALID, refused.Add(Word(1) + Word(-5)));
}
