#pragma once

#include "data_stream/data_stream.h"
#include "game/game_types.h"

#include <vector>

class Map;
class Unit;

// How a unit reaches the units it carries. The match implements it; keeping
// it this narrow lets a unit live, and be tested, without a whole match.
class UnitLookup
{
public:
    virtual ~UnitLookup();

    // The unit with this id, or null when there is none.
    virtual Unit* GetUnit(UnitId unitId) = 0;
};

// One piece on the board: what it is, where it stands, how worn it is, what
// it has done this turn and what it carries. The unit keeps its state and
// answers questions about its type through the unit tables; the rules that
// change it belong to the match.
class Unit
{
public:
    enum Gun : int32_t
    {
        GUN_NONE = 0,
        GUN_1 = 1, // limited ammunition unless the type's is unlimited
        GUN_2 = 2  // never runs out
    };

    enum FaceDir : int32_t
    {
        FACE_DIR_LEFT = 0,
        FACE_DIR_RIGHT = 1
    };

    // A "Double Damage" multiplier is 2; anything far above is a damaged
    // record, and would overflow the battle arithmetic.
    static constexpr int MAX_DAMAGE_MULTIPLIER = 16;

    // A new unit with full health and ammunition, facing the enemy side.
    Unit(UnitLookup* game, UnitId unitId, UnitType unitType, Team team, int tileX, int tileY);

    // Reads a unit record; `ok` becomes false when the record is damaged, cut
    // short, or places the unit outside `map`. The unit must then be thrown
    // away.
    Unit(UnitLookup* game, DataStream& stream, const Map& map, bool& ok);

    // A unit read from the stream, or null when its record is damaged.
    static Unit* Load(UnitLookup* game, DataStream& stream, const Map& map);

    // A copy for trying out moves. It carries the same cargo ids, but moving
    // the copy never moves the real units they name.
    Unit(const Unit& other);
    Unit& operator=(const Unit&) = delete;

    virtual ~Unit();

    // Writes the unit record; false when the stream failed.
    bool Save(DataStream& stream) const;

    UnitId GetUnitId() const { return mUnitId; }
    UnitType GetUnitType() const { return mUnitType; }
    Team GetTeam() const { return mTeam; }
    int GetTileX() const { return mTileX; }
    int GetTileY() const { return mTileY; }
    FaceDir GetFaceDir() const { return mFaceDir; }
    int GetHealth() const { return mHealth; }
    int GetSuppression() const { return mSuppression; }
    int GetExperience() const { return mExperience; }
    int GetAmmoGun1() const { return mAmmoGun1; }
    bool HasMovedThisTurn() const { return mMovedThisTurn; }
    bool HasAttackedThisTurn() const { return mAttackedThisTurn; }
    bool IsDoneTurn() const { return mDoneTurn; }
    bool IsInTransport() const { return mInTransport; }
    int GetDamageMultiplier() const { return mDamageMultiplier; }

    // The match keeps these values within their ranges.
    void SetFaceDir(FaceDir faceDir) { mFaceDir = faceDir; }
    void SetHealth(int health) { mHealth = health; }
    void SetSuppression(int suppression) { mSuppression = suppression; }
    void SetExperience(int experience) { mExperience = experience; }
    void SetAmmoGun1(int ammo) { mAmmoGun1 = ammo; }
    void SetHasMovedThisTurn(bool moved) { mMovedThisTurn = moved; }
    void SetHasAttackedThisTurn(bool attacked) { mAttackedThisTurn = attacked; }
    void SetIsDoneTurn(bool done) { mDoneTurn = done; }
    void SetIsInTransport(bool inTransport) { mInTransport = inTransport; }
    void SetDamageMultiplier(int multiplier) { mDamageMultiplier = multiplier; }
    void ClearDamageMultiplier() { mDamageMultiplier = 1; }

    // Moving a unit moves everything it carries, so cargo always stands on
    // its transport's tile.
    void SetTileX(int tileX);
    void SetTileY(int tileY);

    // Health and suppression both lose the amount, neither going below 0.
    void Damage(int amount);

    void SetMovementRangeOverride(int movementRangeOverride);
    void ClearMovementRangeOverride();
    int GetMovementRange() const;
    int GetMovementCost(TerrainType terrainType) const;

    int GetMinAttackRange() const;
    int GetMaxAttackRange() const;

    int GetMaxAmmoGun1() const;
    bool HasUnlimitedAmmoGun1() const;
    bool IsOutOfAmmo() const;

    int GetTerrainAttackModifier(TerrainType terrainType) const;
    int GetTerrainDefenseModifier(TerrainType terrainType) const;
    int GetVisionRange() const;
    int GetVisionRangeModifier(TerrainType terrainType) const;
    int GetRepair(UnitType targetType) const;

    // Whether this unit holds a unit of the given type in its zone of control.
    bool Zoc(UnitType otherType) const;

    bool CanTransport(UnitType cargoType) const;
    int GetTransportUnitsCount() const;
    // The id in the slot, or the invalid id outside the cargo.
    UnitId GetTransportUnit(int slot) const;
    void LoadUnitForTransport(Unit* cargo);
    UnitId UnloadUnitFromTransport(int slot);

    int GetTravelType() const;
    bool IsAir() const;
    bool IsSea() const;
    bool IsFootSoldier() const;
    bool IsTransport() const;
    bool CanCapture(TerrainType terrainType) const;

    // The gun the shooter fires at a target of the given type and distance,
    // or GUN_NONE. Guns with limited ammunition never fire back.
    static Gun ChooseGun(const Unit* shooter, UnitType targetType, int distance, bool counterattack);

    // What a unit type is, as opposed to one unit: read from the unit tables
    // and the fixed facts of each type.
    static int GetMovementRange(UnitType unitType);
    static int GetMaxAmmoGun1(UnitType unitType);
    static bool HasUnlimitedAmmoGun1(UnitType unitType);
    static int GetVisionRange(UnitType unitType);
    static int GetCost(UnitType unitType);
    static int GetTerrainDefenseModifier(UnitType unitType, TerrainType terrainType);
    static int GetDamage(UnitType attackerType, UnitType targetType, Gun gun, int multiplier);
    static int GetSuppression(UnitType attackerType, UnitType targetType, Gun gun);
    static int GetInitiative(UnitType attackerType, UnitType targetType, Gun gun);
    static int GetTravelType(UnitType unitType);
    static bool IsAir(UnitType unitType);
    static bool IsSea(UnitType unitType);
    static bool IsFootSoldier(UnitType unitType);
    static bool IsTransport(UnitType unitType);
    static bool CanCapture(UnitType unitType, TerrainType terrainType);
    static bool CanBeBuiltAt(UnitType unitType, TerrainType terrainType);
    static bool CanBeRepairedAt(UnitType unitType, TerrainType terrainType);
    static bool CanMoveThrough(UnitType movingType, UnitType standingType);
    static const char* GetUnitTypeText(UnitType unitType);
    static const char* GetUnitFilePrefix(UnitType unitType);
    static const char* GetUnitIconFilename(UnitType unitType);
    static const char* GetHalfSizeUnitIconFilename(UnitType unitType, Team team);
    static int GetMaxHealth();
    static int GetMaxExperience();

private:
    bool ReadOrWrite(DataStream::Op op, DataStream& stream);
    bool IsRecordValid(const Map& map) const;
    void MoveCargo(void (Unit::*setTile)(int), int value);

    UnitLookup* mGame;
    UnitId mUnitId;
    UnitType mUnitType;
    Team mTeam;
    int mTileX;
    int mTileY;
    FaceDir mFaceDir;
    int mHealth;
    int mSuppression;
    int mExperience;
    int mAmmoGun1;
    bool mMovedThisTurn;
    bool mAttackedThisTurn;
    bool mDoneTurn;
    std::vector<UnitId> mCargo;
    bool mInTransport;
    int mMovementRangeOverride;
    int mDamageMultiplier;

    // False in copies: their cargo ids name the match's real units.
    bool mMovesCargo;
    // Set while cargo is being placed, so that a damaged cargo chain that
    // loops back cannot recurse forever.
    bool mPlacingCargo;
};
