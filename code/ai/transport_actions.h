#pragma once

#include "ai/proximity.h"

class AiCommandSink;
class Game;
class Unit;

// Boarding a transport and putting cargo down, as the computer opponent
// decides them. Each adds at most one command.
class TransportActions
{
public:
    TransportActions(const Game* game, AiCommandSink* sink) : mGame(game), mSink(sink), mProximity(game) {}

    // Boards the first transport, by unit index, that the unit can reach
    // now. Trucks are passed over unless allowed, and with
    // `requireGroundTransport` only trucks are taken. True when a boarding
    // command was added.
    bool TryLoadingForTransport(const Unit* unit, bool allowGroundTransport, bool requireGroundTransport);
    // Puts the first cargo down on the free side nearest to a building not
    // yet the team's; where none remains, the cargo stays aboard. True when
    // an unloading command was added.
    bool TryUnloadingFromTransport(const Unit* transport);

private:
    const Game* mGame;
    AiCommandSink* mSink;
    Proximity mProximity;
};
