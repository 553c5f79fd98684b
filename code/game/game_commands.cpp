/*
 * Builds, on first use, the event filter that admits exactly the eleven player commands accepted
 * from the other computer in a network match, and shares that one instance.
 */
#include "game/game_commands.h"

#include "event_system/event_filter.h"

namespace GameCommand
{
    namespace
    {
        EventFilter MakeNetworkFilter()
        {
            EventFilter filter;
            filter.Accept<EndTurn>();
            filter.Accept<UnfreezeUnit>();
            filter.Accept<MoveUnit>();
            filter.Accept<Attack>();
            filter.Accept<Wait>();
            filter.Accept<UndoMove>();
            filter.Accept<BuyUnit>();
            filter.Accept<MergeUnits>();
            filter.Accept<LoadUnitForTransport>();
            filter.Accept<UnloadUnitFromTransport>();
            filter.Accept<PlayCard>();
            return filter;
        }
    }

    const EventFilter& GetNetworkFilter()
    {
        // A function-local static is built once, on the first call, and lives until program exit,
        // so callers may keep the returned reference.
        static const EventFilter filter = MakeNetworkFilter();
        return filter;
    }
}
