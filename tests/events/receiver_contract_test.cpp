#include "event_system/event_listener.h"

#include "recorders.h"
#include "test_records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using TestRecord::Empty;
using TestRecord::Number;
using TestRecord::Other;

// How a screen receives the match's records: it takes them one at a time,
// only notes inside each handler what it will do (its next state, a pause,
// a new registration), and does it at its next update, outside the
// dispatch. Here Empty stands for "turn started", Number for "unit moved"
// (with an animation that pauses the match) and Other for a request to
// open the chat window.
namespace
{
    class StandInScreen : public EventListener<StandInScreen>
    {
    public:
        StandInScreen(EventQueue* outgoing, EventQueue* commands, EventQueue* chat)
            : mCommands(commands), mChat(chat)
        {
            ListenToEvent<Empty>(this, outgoing);
            ListenToEvent<Number>(this, outgoing);
            ListenToEvent<Other>(this, outgoing);
        }

        void ReceiveEvent(const Empty&)
        {
            mNextState = "TurnInProgress";
            // Asking the match for something is fine: it is another queue.
            mCommands->AddEvent(Other(100));
        }

        void ReceiveEvent(const Number& moved)
        {
            mReceived.push_back(moved.mValue);
            mUpdateGame = false;
            mNextState = "UnitMoving " + std::to_string(moved.mValue);
        }

        void ReceiveEvent(const Other&) { mOpenChatWindow = true; }

        void Update()
        {
            if (!mNextState.empty())
            {
                mStates.push_back(mNextState);
                mAnimating = mNextState.compare(0, 10, "UnitMoving") == 0;
                mNextState.clear();
            }
            else if (mAnimating)
            {
                // The animation has ended: let the match go on.
                mAnimating = false;
                mUpdateGame = true;
            }
            if (mOpenChatWindow)
            {
                mChatWindow = std::make_unique<Recorder>(&mChatLog, "chat");
                mChatWindow->ListenToEvent<Other>(mChatWindow.get(), mChat);
                mOpenChatWindow = false;
            }
        }

        bool IsUpdatingGame() const { return mUpdateGame; }

        std::vector<int> mReceived;
        std::vector<std::string> mStates;
        std::vector<std::string> mChatLog;
        std::unique_ptr<Recorder> mChatWindow;

    private:
        EventQueue* mCommands;
        EventQueue* mChat;
        std::string mNextState;
        bool mUpdateGame = true;
        bool mAnimating = false;
        bool mOpenChatWindow = false;
    };

    class ReceiverContractTest : public ::testing::Test
    {
    protected:
        ReceiverContractTest() : mScreen(&mOutgoing, &mCommands, &mChat) {}

        // One frame: the screen updates, then the match delivers at most one
        // record unless the screen holds it.
        void Frame()
        {
            mScreen.Update();
            if (mScreen.IsUpdatingGame())
                mOutgoing.DispatchEvents(1);
        }

        EventQueue mOutgoing;
        EventQueue mCommands;
        EventQueue mChat;
        StandInScreen mScreen;
    };
}

TEST_F(ReceiverContractTest, RecordsArriveInOrderAndPausingHoldsTheRest)
{
    mOutgoing.AddEvent(Empty());
    mOutgoing.AddEvent(Number(1));
    mOutgoing.AddEvent(Number(2));

    Frame(); // turn started
    EXPECT_FALSE(mCommands.IsEmpty());
    Frame(); // unit 1 moves: the match is held
    EXPECT_EQ(mScreen.mReceived, std::vector<int>({1}));
    Frame(); // the animation runs: nothing is delivered
    EXPECT_EQ(mScreen.mReceived, std::vector<int>({1}));
    EXPECT_FALSE(mScreen.IsUpdatingGame());
    Frame(); // animation over: unit 2 moves
    EXPECT_EQ(mScreen.mReceived, std::vector<int>({1, 2}));
    Frame();
    Frame();

    EXPECT_EQ(mScreen.mStates, std::vector<std::string>({"TurnInProgress", "UnitMoving 1", "UnitMoving 2"}));
    EXPECT_TRUE(mOutgoing.IsEmpty());
}

TEST_F(ReceiverContractTest, RegistrationAskedForInsideAHandlerIsMadeAtTheNextUpdate)
{
    mOutgoing.AddEvent(Other(0));
    Frame(); // the request is noted during the dispatch
    EXPECT_EQ(mScreen.mChatWindow, nullptr);

    Frame(); // and carried out outside it
    ASSERT_NE(mScreen.mChatWindow, nullptr);
    mChat.AddEvent(Other(42));
    mChat.DispatchEvents(0);
    EXPECT_EQ(mScreen.mChatLog, std::vector<std::string>({"chat Other 42"}));
}
