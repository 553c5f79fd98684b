/*
 * Plays framed commands into a match through an event queue of its own. A listener registered on
 * that queue for thirteen command types hands each to Game::AddCommand, and a filter accepting the
 * same thirteen types is built once and passed to the queue's reader. Play reads one record at a
 * time: the channel word, then the event. It dispatches the event so the listener runs, gives the
 * match eight updates, and flushes its commands before reading the next.
 */
#include "support/command_feed.h"

#include "data_stream/data_stream.h"
#include "event_system/event_filter.h"
#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "game/game.h"

namespace
{
    // Caps the work per input: at most 64 records times 8 updates, so 512 calls to Game::Update.
    const int MAX_COMMANDS = 64;
    // Room for the set-up and a computer's turn after each command.
    const int UPDATES_PER_COMMAND = 8;

    // Hands every command read from the input to the match.
    class CommandForwarder : public EventListener<CommandForwarder>
    {
    public:
        explicit CommandForwarder(Game& game) : mGame(game) {}

        void ListenTo(EventQueue* queue)
        {
            ListenToEvent<GameCommand::EndTurn>(this, queue);
            ListenToEvent<GameCommand::CreateUnit>(this, queue);
            ListenToEvent<GameCommand::DestroyUnit>(this, queue);
            ListenToEvent<GameCommand::UnfreezeUnit>(this, queue);
            ListenToEvent<GameCommand::MoveUnit>(this, queue);
            ListenToEvent<GameCommand::Attack>(this, queue);
            ListenToEvent<GameCommand::Wait>(this, queue);
            ListenToEvent<GameCommand::UndoMove>(this, queue);
            ListenToEvent<GameCommand::BuyUnit>(this, queue);
            ListenToEvent<GameCommand::MergeUnits>(this, queue);
            ListenToEvent<GameCommand::LoadUnitForTransport>(this, queue);
            ListenToEvent<GameCommand::UnloadUnitFromTransport>(this, queue);
            ListenToEvent<GameCommand::PlayCard>(this, queue);
        }

        // One template serves every registered type, and the command's type picks the AddCommand
        // overload.
        template <typename E>
        void ReceiveEvent(const E& command)
        {
            mGame.AddCommand(command);
        }

    private:
        Game& mGame;
    };

    const EventFilter& EveryCommand()
    {
        static EventFilter filter;
        // The filter is built on the first call and reused for every later input.
        static bool made = false;
        if (!made)
        {
            filter.Accept<GameCommand::EndTurn>();
            filter.Accept<GameCommand::CreateUnit>();
            filter.Accept<GameCommand::DestroyUnit>();
            filter.Accept<GameCommand::UnfreezeUnit>();
            filter.Accept<GameCommand::MoveUnit>();
            filter.Accept<GameCommand::Attack>();
            filter.Accept<GameCommand::Wait>();
            filter.Accept<GameCommand::UndoMove>();
            filter.Accept<GameCommand::BuyUnit>();
            filter.Accept<GameCommand::MergeUnits>();
            filter.Accept<GameCommand::LoadUnitForTransport>();
            filter.Accept<GameCommand::UnloadUnitFromTransport>();
            filter.Accept<GameCommand::PlayCard>();
            made = true;
        }
        return filter;
    }
}

namespace CommandFeed
{
    void Play(Game& game, DataStream& commands)
    {
        EventQueue queue;
        CommandForwarder forwarder(game);
        forwarder.ListenTo(&queue);
        // Stops after 64 records, or once the stream fails or a read came up short, such as
        // trailing bytes too few for a whole channel word.
        for (int count = 0; count < MAX_COMMANDS && commands.IsGood() && !commands.HadShortRead(); ++count)
        {
            int channel = 0;
            // The channel is read only to keep in step with the framing; its value is ignored.
            commands.Read(&channel);
            queue.ReadRawEvent(commands, EveryCommand());
            // The forwarder runs here, so the command is in the match before the updates that
            // follow.
            queue.DispatchEvents(0);
            for (int update = 0; update < UPDATES_PER_COMMAND; ++update)
                game.Update(true);
            game.FlushCommands();
        }
    }
}
