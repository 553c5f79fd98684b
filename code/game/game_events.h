#pragma once

#include "game/game_types.h"
#include "game/path.h"
#include "game/unit.h"

// What the match did, reported to the battle screen one record at a time
// through the match's outgoing event queue. The records are plain values that
// the queue copies byte for byte. They never leave this computer (in a
// network match each side derives them from the commands both apply), so
// their Swap() converts nothing and their layout is no file or wire format.
namespace GameEvent
{
    // The match is built and ready.
    class MissionReady
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::MissionReady"; }
        MissionReady() : mUnused(0) {}
        void Swap() {}

    private:
        char mUnused;
    };

    // A turn has been set up and waits to start.
    class TurnReady
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::TurnReady"; }
        TurnReady() : mUnused(0) {}
        void Swap() {}

    private:
        char mUnused;
    };

    // The turn has started; the current team may act.
    class TurnStarted
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::TurnStarted"; }
        TurnStarted() : mUnused(0) {}
        void Swap() {}

    private:
        char mUnused;
    };

    class UnitRepaired
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitRepaired"; }
        UnitRepaired(UnitId unitId, int healthGained, int moneyCost)
            : mUnitId(unitId), mHealthGained(healthGained), mMoneyCost(moneyCost) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }
        int GetHealthGained() const { return mHealthGained; }
        int GetMoneyCost() const { return mMoneyCost; }

    private:
        UnitId mUnitId;
        int mHealthGained;
        int mMoneyCost;
    };

    // The current team's income: so many cities at so much each.
    class GotMoneyFromCities
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::GotMoneyFromCities"; }
        GotMoneyFromCities(int cityCount, int moneyPerCity, int totalMoney)
            : mCityCount(cityCount), mMoneyPerCity(moneyPerCity), mTotalMoney(totalMoney) {}
        void Swap() {}

        int GetTotalMoney() const { return mTotalMoney; }

    private:
        int mCityCount;
        int mMoneyPerCity;
        int mTotalMoney;
    };

    class UnitCreated
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitCreated"; }
        explicit UnitCreated(UnitId unitId) : mUnitId(unitId) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }

    private:
        UnitId mUnitId;
    };

    class UnitDestroyed
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitDestroyed"; }
        explicit UnitDestroyed(UnitId unitId) : mUnitId(unitId) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }

    private:
        UnitId mUnitId;
    };

    class UnitMoved
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitMoved"; }
        UnitMoved(UnitId unitId, const Path& path, bool ambushed)
            : mUnitId(unitId), mPath(path), mAmbushed(ambushed) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }
        const Path& GetPath() const { return mPath; }
        // A hidden enemy stopped the move before the end of the path asked for.
        bool GetAmbushed() const { return mAmbushed; }

    private:
        UnitId mUnitId;
        Path mPath;
        bool mAmbushed;
    };

    class UnitDoneTurn
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitDoneTurn"; }
        UnitDoneTurn(UnitId unitId, bool doneTurn) : mUnitId(unitId), mDoneTurn(doneTurn) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }
        bool IsDoneTurn() const { return mDoneTurn; }

    private:
        UnitId mUnitId;
        bool mDoneTurn;
    };

    // The moving unit walked the path and was absorbed by the other.
    class UnitsMerged
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitsMerged"; }
        UnitsMerged(UnitId fromUnitId, UnitId toUnitId, const Path& path)
            : mFromUnitId(fromUnitId), mToUnitId(toUnitId), mPath(path) {}
        void Swap() {}

        UnitId GetFromUnitId() const { return mFromUnitId; }
        UnitId GetToUnitId() const { return mToUnitId; }
        const Path& GetPath() const { return mPath; }

    private:
        UnitId mFromUnitId;
        UnitId mToUnitId;
        Path mPath;
    };

    // The boarding unit walked the path into the transport.
    class UnitLoadedForTransport
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitLoadedForTransport"; }
        UnitLoadedForTransport(UnitId fromUnitId, UnitId toUnitId, const Path& path)
            : mFromUnitId(fromUnitId), mToUnitId(toUnitId), mPath(path) {}
        void Swap() {}

        UnitId GetFromUnitId() const { return mFromUnitId; }
        UnitId GetToUnitId() const { return mToUnitId; }
        const Path& GetPath() const { return mPath; }

    private:
        UnitId mFromUnitId;
        UnitId mToUnitId;
        Path mPath;
    };

    // The unit stepped out of the transport, one step along the path.
    class UnitUnloadedFromTransport
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::UnitUnloadedFromTransport"; }
        UnitUnloadedFromTransport(UnitId unitId, UnitId fromUnitId, const Path& path)
            : mUnitId(unitId), mFromUnitId(fromUnitId), mPath(path) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }
        UnitId GetFromUnitId() const { return mFromUnitId; }
        const Path& GetPath() const { return mPath; }

    private:
        UnitId mUnitId;
        UnitId mFromUnitId;
        Path mPath;
    };

    // The outcome of one attack: emitted before the match applies it, and
    // also the match's prediction for the computer opponent and the battle
    // screen's expected-result panel.
    class BattleResult
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::BattleResult"; }

        BattleResult();
        BattleResult(UnitId attackerUnitId, UnitId defenderUnitId,
                     int attackerStartHealth, int defenderStartHealth,
                     int attackerEndHealth, int defenderEndHealth,
                     int defenderSuppressionDealt, int attackerInitiative,
                     int defenderEndSuppression,
                     int approxAttackerDamageReceivedPercent, int approxDefenderDamageReceivedPercent,
                     int attackerDamageReceived, int defenderDamageReceived,
                     bool wasCounterattack, bool wasSurrounded, int surroundX, int surroundY,
                     int attackerEndExperience, int defenderEndExperience,
                     Unit::Gun attackerGun, Unit::Gun defenderGun);
        void Swap() {}

        UnitId GetAttackerUnitId() const { return mAttackerUnitId; }
        UnitId GetDefenderUnitId() const { return mDefenderUnitId; }
        int GetAttackerStartHealth() const { return mAttackerStartHealth; }
        int GetDefenderStartHealth() const { return mDefenderStartHealth; }
        int GetAttackerEndHealth() const { return mAttackerEndHealth; }
        int GetDefenderEndHealth() const { return mDefenderEndHealth; }
        int GetDefenderEndSuppression() const { return mDefenderEndSuppression; }
        // The strengths before they are turned into whole health points.
        int GetApproxAttackerDamageReceivedPercent() const { return mApproxAttackerDamageReceivedPercent; }
        int GetApproxDefenderDamageReceivedPercent() const { return mApproxDefenderDamageReceivedPercent; }
        int GetAttackerDamageReceived() const { return mAttackerDamageReceived; }
        int GetDefenderDamageReceived() const { return mDefenderDamageReceived; }
        bool WasCounterattack() const { return mWasCounterattack; }
        bool WasSurrounded() const { return mWasSurrounded; }
        // The surrounding tile; only meaningful when WasSurrounded().
        void GetSurroundPos(int& surroundX, int& surroundY) const;
        int GetAttackerEndExperience() const { return mAttackerEndExperience; }
        int GetDefenderEndExperience() const { return mDefenderEndExperience; }
        Unit::Gun GetAttackerGun() const { return mAttackerGun; }

    private:
        UnitId mAttackerUnitId;
        UnitId mDefenderUnitId;
        int mAttackerStartHealth;
        int mDefenderStartHealth;
        int mAttackerEndHealth;
        int mDefenderEndHealth;
        int mDefenderSuppressionDealt;
        int mAttackerInitiative;
        int mDefenderEndSuppression;
        int mApproxAttackerDamageReceivedPercent;
        int mApproxDefenderDamageReceivedPercent;
        int mAttackerDamageReceived;
        int mDefenderDamageReceived;
        bool mWasCounterattack;
        bool mWasSurrounded;
        int mSurroundX;
        int mSurroundY;
        int mAttackerEndExperience;
        int mDefenderEndExperience;
        Unit::Gun mAttackerGun;
        Unit::Gun mDefenderGun;
    };

    // An undone move put the unit back on this tile.
    class MoveUndone
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::MoveUndone"; }
        MoveUndone(UnitId unitId, int tileX, int tileY) : mUnitId(unitId), mTileX(tileX), mTileY(tileY) {}
        void Swap() {}

        UnitId GetUnitId() const { return mUnitId; }
        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }

    private:
        UnitId mUnitId;
        int mTileX;
        int mTileY;
    };

    class BuildingCaptureStart
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::BuildingCaptureStart"; }
        BuildingCaptureStart(int tileX, int tileY, Team capturingTeam)
            : mTileX(tileX), mTileY(tileY), mCapturingTeam(capturingTeam) {}
        void Swap() {}

        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }
        Team GetCapturingTeam() const { return mCapturingTeam; }

    private:
        int mTileX;
        int mTileY;
        Team mCapturingTeam;
    };

    class BuildingCaptureEnd
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::BuildingCaptureEnd"; }
        BuildingCaptureEnd(int tileX, int tileY) : mTileX(tileX), mTileY(tileY) {}
        void Swap() {}

        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }

    private:
        int mTileX;
        int mTileY;
    };

    // One capture step on a building: its health before and after, and who
    // held it before the step.
    class BuildingCaptured
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::BuildingCaptured"; }
        BuildingCaptured(int tileX, int tileY, TerrainType terrainType, int oldHealth, int newHealth,
                         int maxHealth, Team oldOwner, Team capturer)
            : mTileX(tileX), mTileY(tileY), mTerrainType(terrainType), mOldHealth(oldHealth),
              mNewHealth(newHealth), mMaxHealth(maxHealth), mOldOwner(oldOwner), mCapturer(capturer) {}
        void Swap() {}

        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }
        int GetNewHealth() const { return mNewHealth; }
        int GetMaxHealth() const { return mMaxHealth; }
        Team GetCapturer() const { return mCapturer; }

    private:
        int mTileX;
        int mTileY;
        TerrainType mTerrainType;
        int mOldHealth;
        int mNewHealth;
        int mMaxHealth;
        Team mOldOwner;
        Team mCapturer;
    };

    class MissionOver
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::MissionOver"; }
        MissionOver(Team winner, int speedStars, int techniqueStars, int totalStars, int numTurns,
                    int numKills, int numLosses)
            : mWinner(winner), mSpeedStars(speedStars), mTechniqueStars(techniqueStars),
              mTotalStars(totalStars), mNumTurns(numTurns), mNumKills(numKills), mNumLosses(numLosses) {}
        void Swap() {}

        Team GetWinner() const { return mWinner; }
        int GetSpeedStars() const { return mSpeedStars; }
        int GetTechniqueStars() const { return mTechniqueStars; }
        int GetTotalStars() const { return mTotalStars; }
        int GetNumTurns() const { return mNumTurns; }
        // Units destroyed by team 0, and units team 0 lost.
        int GetNumKills() const { return mNumKills; }
        int GetNumLosses() const { return mNumLosses; }

    private:
        Team mWinner;
        int mSpeedStars;
        int mTechniqueStars;
        int mTotalStars;
        int mNumTurns;
        int mNumKills;
        int mNumLosses;
    };

    // One line of a story conversation. The texts belong to the mission
    // script, which outlives every event of its match.
    class Dialog
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::Dialog"; }
        Dialog(const char* portrait, const char* dialog) : mPortrait(portrait), mDialog(dialog) {}
        void Swap() {}

        const char* GetPortrait() const { return mPortrait; }
        const char* GetDialog() const { return mDialog; }

    private:
        const char* mPortrait;
        const char* mDialog;
    };

    // The current conversation ends.
    class EndDialog
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::EndDialog"; }
        EndDialog() : mUnused(0) {}
        void Swap() {}

    private:
        char mUnused;
    };

    // The card at this position of the current player's deck was played.
    class CardPlayed
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::CardPlayed"; }
        explicit CardPlayed(int index) : mIndex(index) {}
        void Swap() {}

        int GetIndex() const { return mIndex; }

    private:
        int mIndex;
    };

    // A new card arrived at this position of the campaign's card list.
    class CardReceived
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::CardReceived"; }
        explicit CardReceived(int index) : mIndex(index) {}
        void Swap() {}

        int GetIndex() const { return mIndex; }

    private:
        int mIndex;
    };

    // The camera is to move to this tile.
    class ScrollTo
    {
    public:
        static const char* GetEventTypeName() { return "GameEvent::ScrollTo"; }
        ScrollTo(int tileX, int tileY) : mTileX(tileX), mTileY(tileY) {}
        void Swap() {}

        int GetTileX() const { return mTileX; }
        int GetTileY() const { return mTileY; }

    private:
        int mTileX;
        int mTileY;
    };
}
