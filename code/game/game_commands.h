#pragma once

#include "event_system/byte_order.h"
#include "game/game_types.h"

#include <cstdint>

class EventFilter;

// The requests that change a match. They are queued on the match's command
// queue and, in a network match, sent to the other computer, so their
// layout is a wire format: every field one 4-byte word, in declaration
// order, with no padding, big-endian while queued or sent (see Swap()). A
// command without fields is one byte, 0.
//
// Nothing here checks the values: a command from the other computer is
// untrusted, and the match checks every command when it applies it.
namespace GameCommand
{
    // The current team ends its turn.
    class EndTurn
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::EndTurn"; }

        EndTurn() : mUnused(0) {}

        void Swap() {}

    private:
        char mUnused;
    };

    class CreateUnit
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::CreateUnit"; }

        CreateUnit(UnitType unitType, Team team, int tileX, int tileY)
            : mUnitType(unitType), mTeam(team), mTileX(tileX), mTileY(tileY)
        {
        }

        UnitType GetUnitType() const { return mUnitType; }
        Team GetTeam() const { return mTeam; }
        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }

        void Swap()
        {
            SWAP32ENUM(&mUnitType);
            SWAP32ENUM(&mTeam);
            SWAP32INT(&mTileX);
            SWAP32INT(&mTileY);
        }

    private:
        UnitType mUnitType;
        Team mTeam;
        int32_t mTileX;
        int32_t mTileY;
    };

    class DestroyUnit
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::DestroyUnit"; }

        DestroyUnit(UnitId unitId, bool allowGameOver) : mUnitId(unitId), mAllowGameOver(allowGameOver ? 1 : 0) {}

        UnitId GetUnitId() const { return mUnitId; }
        // True when the loss counts in the statistics and may end the
        // mission; false only removes the unit. Read like every stored bool:
        // true when the lowest byte of the word is not zero.
        bool GetAllowGameOver() const { return (mAllowGameOver & 0xFF) != 0; }

        void Swap()
        {
            SWAP32UNITID(&mUnitId);
            SWAP32BOOL(&mAllowGameOver);
        }

    private:
        UnitId mUnitId;
        int32_t mAllowGameOver; // a whole word on the wire, 0 or 1
    };

    // A unit that is done for the turn may act again.
    class UnfreezeUnit
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::UnfreezeUnit"; }

        explicit UnfreezeUnit(UnitId unitId) : mUnitId(unitId) {}

        UnitId GetUnitId() const { return mUnitId; }

        void Swap() { SWAP32UNITID(&mUnitId); }

    private:
        UnitId mUnitId;
    };

    class MoveUnit
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::MoveUnit"; }

        MoveUnit(UnitId unitId, int destTileX, int destTileY)
            : mUnitId(unitId), mDestTileX(destTileX), mDestTileY(destTileY)
        {
        }

        UnitId GetUnitId() const { return mUnitId; }
        int GetDestTileX() const { return mDestTileX; }
        int GetDestTileY() const { return mDestTileY; }

        void Swap()
        {
            SWAP32UNITID(&mUnitId);
            SWAP32INT(&mDestTileX);
            SWAP32INT(&mDestTileY);
        }

    private:
        UnitId mUnitId;
        int32_t mDestTileX;
        int32_t mDestTileY;
    };

    class Attack
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::Attack"; }

        Attack(UnitId attackerUnitId, UnitId defenderUnitId)
            : mAttackerUnitId(attackerUnitId), mDefenderUnitId(defenderUnitId)
        {
        }

        UnitId GetAttackerUnitId() const { return mAttackerUnitId; }
        UnitId GetDefenderUnitId() const { return mDefenderUnitId; }

        void Swap()
        {
            SWAP32UNITID(&mAttackerUnitId);
            SWAP32UNITID(&mDefenderUnitId);
        }

    private:
        UnitId mAttackerUnitId;
        UnitId mDefenderUnitId;
    };

    // The unit ends its turn where it stands.
    class Wait
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::Wait"; }

        explicit Wait(UnitId unitId) : mUnitId(unitId) {}

        UnitId GetUnitId() const { return mUnitId; }

        void Swap() { SWAP32UNITID(&mUnitId); }

    private:
        UnitId mUnitId;
    };

    // Takes back the current team's last move.
    class UndoMove
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::UndoMove"; }

        UndoMove() : mUnused(0) {}

        void Swap() {}

    private:
        char mUnused;
    };

    // Buys a unit at the factory, airport or seaport on the tile.
    class BuyUnit
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::BuyUnit"; }

        BuyUnit(int tileX, int tileY, UnitType unitType) : mTileX(tileX), mTileY(tileY), mUnitType(unitType) {}

        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }
        UnitType GetUnitType() const { return mUnitType; }

        void Swap()
        {
            SWAP32INT(&mTileX);
            SWAP32INT(&mTileY);
            SWAP32ENUM(&mUnitType);
        }

    private:
        int32_t mTileX;
        int32_t mTileY;
        UnitType mUnitType;
    };

    // The "from" unit moves onto the "to" unit and is absorbed by it.
    class MergeUnits
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::MergeUnits"; }

        MergeUnits(UnitId fromUnitId, UnitId toUnitId) : mFromUnitId(fromUnitId), mToUnitId(toUnitId) {}

        UnitId GetFromUnitId() const { return mFromUnitId; }
        UnitId GetToUnitId() const { return mToUnitId; }

        void Swap()
        {
            SWAP32UNITID(&mFromUnitId);
            SWAP32UNITID(&mToUnitId);
        }

    private:
        UnitId mFromUnitId;
        UnitId mToUnitId;
    };

    // The "from" unit boards the "to" transport.
    class LoadUnitForTransport
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::LoadUnitForTransport"; }

        LoadUnitForTransport(UnitId fromUnitId, UnitId toUnitId) : mFromUnitId(fromUnitId), mToUnitId(toUnitId) {}

        UnitId GetFromUnitId() const { return mFromUnitId; }
        UnitId GetToUnitId() const { return mToUnitId; }

        void Swap()
        {
            SWAP32UNITID(&mFromUnitId);
            SWAP32UNITID(&mToUnitId);
        }

    private:
        UnitId mFromUnitId;
        UnitId mToUnitId;
    };

    // The cargo in slot `index` (0 = first carried unit) of the transport
    // steps onto the transport's neighbour tile in `direction`.
    class UnloadUnitFromTransport
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::UnloadUnitFromTransport"; }

        UnloadUnitFromTransport(UnitId fromUnitId, int index, Direction direction)
            : mFromUnitId(fromUnitId), mIndex(index), mDirection(direction)
        {
        }

        UnitId GetFromUnitId() const { return mFromUnitId; }
        int GetIndex() const { return mIndex; }
        Direction GetDirection() const { return mDirection; }

        void Swap()
        {
            SWAP32UNITID(&mFromUnitId);
            SWAP32INT(&mIndex);
            SWAP32ENUM(&mDirection);
        }

    private:
        UnitId mFromUnitId;
        int32_t mIndex;
        Direction mDirection;
    };

    // Plays the card at `index` in the current player's deck.
    class PlayCard
    {
    public:
        static const char* GetEventTypeName() { return "GameCommand::PlayCard"; }

        explicit PlayCard(int index) : mIndex(index) {}

        int GetIndex() const { return mIndex; }

        void Swap() { SWAP32INT(&mIndex); }

    private:
        int32_t mIndex;
    };

    // The payload sizes are part of the network format.
    static_assert(sizeof(EndTurn) == 1, "wire size");
    static_assert(sizeof(CreateUnit) == 16, "wire size");
    static_assert(sizeof(DestroyUnit) == 8, "wire size");
    static_assert(sizeof(UnfreezeUnit) == 4, "wire size");
    static_assert(sizeof(MoveUnit) == 12, "wire size");
    static_assert(sizeof(Attack) == 8, "wire size");
    static_assert(sizeof(Wait) == 4, "wire size");
    static_assert(sizeof(UndoMove) == 1, "wire size");
    static_assert(sizeof(BuyUnit) == 12, "wire size");
    static_assert(sizeof(MergeUnits) == 8, "wire size");
    static_assert(sizeof(LoadUnitForTransport) == 8, "wire size");
    static_assert(sizeof(UnloadUnitFromTransport) == 12, "wire size");
    static_assert(sizeof(PlayCard) == 4, "wire size");

    // The commands that the other computer of a network match may send: the
    // players' commands. The map editor's CreateUnit and DestroyUnit are
    // left out: no network match makes them through the queue (each side
    // derives its own from the commands it applies), and taking them from
    // outside would let the other side create or remove units at will.
    const EventFilter& GetNetworkFilter();
}
