// A match loaded from a save game, then played: the input is the whole
// match (as save games hold it) followed by framed commands, which are
// added as the battle screen's states add theirs. A damaged save that still
// loads must stand up to every command the player can give, each checked by
// the match, and to the computer's turns.
#include "data_stream/memory_data_stream.h"
#include "event_system/event_filter.h"
#include "event_system/event_listener.h"
#include "event_system/event_queue.h"
#include "game/game.h"
#include "support/fuzz_require.h"
#include "support/shipped_content.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace
{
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ShippedContent::CreateTables();
    ShippedContent::CreateCardFactory();
    MemoryDataStream stream(std::string(reinterpret_cast<const char*>(data), size));
    bool ok = false;
    std::unique_ptr<Game> game(new Game(nullptr, stream, ok));
    if (!ok)
        return 0;

    EventQueue commands;
    CommandForwarder forwarder(*game);
    forwarder.ListenTo(&commands);
    for (int count = 0; count < MAX_COMMANDS && stream.IsGood() && !stream.HadShortRead(); ++count)
    {
        int channel = 0;
        stream.Read(&channel);
        commands.ReadRawEvent(stream, EveryCommand());
        commands.DispatchEvents(0);
        for (int update = 0; update < UPDATES_PER_COMMAND; ++update)
            game->Update(true);
        game->FlushCommands();
    }
    FUZZ_REQUIRE(game->GetCurrentTeam() == TEAM_ALLIES || game->GetCurrentTeam() == TEAM_AXIS);
    return 0;
}
