/*
 * Holds the state of one unit in a match and answers rule questions by forwarding its type to
 * UnitTypeInfo. Units are made new, read from a stream, or copied; reading and saving share
 * ReadOrWrite, and a read unit is accepted only once IsRecordValid has checked every field against
 * the map and the rule bounds. Cargo is kept as unit ids, resolved through the UnitLookup when the
 * transport's tile changes so the cargo moves along. Copies never move their cargo, so the
 * computer opponent can move them freely.
 */
#include "game/unit.h"

#include "game/game_tables.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/path.h"
#include "game/unit_type_info.h"
#include "utils/assert.h"

#include <algorithm>

namespace
{
    // Unit types form a dense range from 0; the count itself names no type.
    bool IsValidUnitType(UnitType unitType)
    {
        return unitType >= 0 && unitType < UNIT_TYPE_COUNT;
    }

    using MatchBounds::IsWithin;
}

UnitLookup::~UnitLookup()
{
}

// A new unit starts at full health, with no suppression, experience, cargo or range override and a
// damage multiplier of 1; allies face right, axis left.
Unit::Unit(UnitLookup* game, UnitId unitId, UnitType unitType, Team team, int tileX, int tileY)
    : mGame(game),
      mUnitId(unitId),
      mUnitType(unitType),
      mTeam(team),
      mTileX(tileX),
      mTileY(tileY),
      mFaceDir(team == TEAM_ALLIES ? FACE_DIR_RIGHT : FACE_DIR_LEFT),
      mHealth(GetMaxHealth()),
      mSuppression(0),
      mExperience(0),
      mAmmoGun1(0),
      mMovedThisTurn(false),
      mAttackedThisTurn(false),
      mDoneTurn(false),
      mInTransport(false),
      mMovementRangeOverride(0),
      mDamageMultiplier(1),
      mMovesCargo(true),
      mPlacingCargo(false)
{
    ASSERT(IsValidUnitType(unitType));
    ASSERT(team == TEAM_ALLIES || team == TEAM_AXIS);
    // Uses the type's maximum: the unit carries nothing yet, so a zeppelin gives up no shots.
    mAmmoGun1 = GetMaxAmmoGun1(unitType);
}

// Fields start at values that fail the record check (type count, team nobody, invalid id), so a
// record that stops part way is never accepted.
Unit::Unit(UnitLookup* game, DataStream& stream, const Map& map, bool& ok)
    : mGame(game),
      mUnitId(INVALID_UNIT_ID),
      mUnitType(UNIT_TYPE_COUNT),
      mTeam(TEAM_NOBODY),
      mTileX(0),
      mTileY(0),
      mFaceDir(FACE_DIR_RIGHT),
      mHealth(0),
      mSuppression(0),
      mExperience(0),
      mAmmoGun1(0),
      mMovedThisTurn(false),
      mAttackedThisTurn(false),
      mDoneTurn(false),
      mInTransport(false),
      mMovementRangeOverride(0),
      mDamageMultiplier(1),
      mMovesCargo(true),
      mPlacingCargo(false)
{
    // The && order keeps IsRecordValid from judging a record that was cut short or read from a
    // failed stream.
    ok = ReadOrWrite(DataStream::READ, stream) && !stream.HadShortRead() && stream.IsGood() &&
         IsRecordValid(map);
}

Unit* Unit::Load(UnitLookup* game, DataStream& stream, const Map& map)
{
    bool ok = false;
    // As with players, the object exists even for a bad record and is deleted here; it holds only
    // the ids of its cargo, not the units.
    Unit* unit = new Unit(game, stream, map, ok);
    if (!ok)
    {
        delete unit;
        return nullptr;
    }
    return unit;
}

Unit::Unit(const Unit& other)
    : mGame(other.mGame),
      mUnitId(other.mUnitId),
      mUnitType(other.mUnitType),
      mTeam(other.mTeam),
      mTileX(other.mTileX),
      mTileY(other.mTileY),
      mFaceDir(other.mFaceDir),
      mHealth(other.mHealth),
      mSuppression(other.mSuppression),
      mExperience(other.mExperience),
      mAmmoGun1(other.mAmmoGun1),
      mMovedThisTurn(other.mMovedThisTurn),
      mAttackedThisTurn(other.mAttackedThisTurn),
      mDoneTurn(other.mDoneTurn),
      mCargo(other.mCargo),
      mInTransport(other.mInTransport),
      mMovementRangeOverride(other.mMovementRangeOverride),
      mDamageMultiplier(other.mDamageMultiplier),
      // The computer opponent moves copies about to weigh its options; the
      // units their cargo ids name are the real ones and must stay put.
      mMovesCargo(false),
      mPlacingCargo(false)
{
}

Unit::~Unit()
{
}

bool Unit::Save(DataStream& stream) const
{
    // Writing only reads the members; one body serves both directions so the
    // two cannot drift apart.
    return const_cast<Unit*>(this)->ReadOrWrite(DataStream::WRITE, stream) && stream.IsGood();
}

bool Unit::ReadOrWrite(DataStream::Op op, DataStream& stream)
{
    // The field order here is the record format for both directions; mAttackedThisTurn,
    // mMovesCargo and mPlacingCargo are not part of it.
    stream.ReadOrWrite(op, &mUnitId);
    stream.ReadOrWriteEnum(op, &mUnitType);
    stream.ReadOrWriteEnum(op, &mTeam);
    stream.ReadOrWrite(op, &mTileX);
    stream.ReadOrWrite(op, &mTileY);
    stream.ReadOrWriteEnum(op, &mFaceDir);
    stream.ReadOrWrite(op, &mHealth);
    stream.ReadOrWrite(op, &mSuppression);
    stream.ReadOrWrite(op, &mExperience);
    stream.ReadOrWrite(op, &mAmmoGun1);
    stream.ReadOrWrite(op, &mMovedThisTurn);
    stream.ReadOrWrite(op, &mDoneTurn);

    // On write this is the real cargo size; on read the stream overwrites it.
    int cargoCount = static_cast<int>(mCargo.size());
    stream.ReadOrWrite(op, &cargoCount);
    if (op == DataStream::READ)
    {
        // The count decides how many ids follow, so it is checked against
        // the type's room before any is read.
        if (stream.HadShortRead() || !IsValidUnitType(mUnitType) ||
            !IsWithin(cargoCount, 0, UnitTypeInfo::GetTransportCapacity(mUnitType)))
            return false;
        // The loop below serves both directions: on write it walks the existing cargo, on read it
        // fills these placeholders one by one, so a count of 2 reads exactly two ids.
        mCargo.assign(static_cast<size_t>(cargoCount), INVALID_UNIT_ID);
    }
    for (UnitId& cargoId : mCargo)
        stream.ReadOrWrite(op, &cargoId);

    stream.ReadOrWrite(op, &mInTransport);
    stream.ReadOrWrite(op, &mMovementRangeOverride);
    stream.ReadOrWrite(op, &mDamageMultiplier);
    // True means only that the cargo count was acceptable; the later fields are judged by the
    // caller's stream checks and IsRecordValid.
    return true;
}

bool Unit::IsRecordValid(const Map& map) const
{
    if (mUnitId < 0 || !IsValidUnitType(mUnitType) || (mTeam != TEAM_ALLIES && mTeam != TEAM_AXIS))
        return false;
    // Carried units keep their transport's tile, so every unit is on the board.
    if (!IsWithin(mTileX, 0, map.GetTileCountX() - 1) || !IsWithin(mTileY, 0, map.GetTileCountY() - 1))
        return false;
    if (mFaceDir != FACE_DIR_LEFT && mFaceDir != FACE_DIR_RIGHT)
        return false;
    // Suppression shares the health scale, so it is bounded by the same maximum.
    if (!IsWithin(mHealth, 0, GetMaxHealth()) || !IsWithin(mSuppression, 0, GetMaxHealth()) ||
        !IsWithin(mExperience, 0, GetMaxExperience()))
        return false;
    // A count of shots that no match fires, or more than a gun holds.
    if (!IsWithin(mAmmoGun1, MatchBounds::MIN_AMMO_COUNT, GameTables::MAX_AMMO))
        return false;
    // No reach can need more steps than a path holds.
    if (mMovementRangeOverride > Path::MAX_PATH_LENGTH)
        return false;
    if (!IsWithin(mDamageMultiplier, 1, MAX_DAMAGE_MULTIPLIER))
        return false;
    // Each cargo id must be non-negative, differ from the transport's own id and not appear in any
    // earlier slot; the count was already held to the type's capacity while reading.
    for (size_t slot = 0; slot < mCargo.size(); ++slot)
    {
        const UnitId cargoId = mCargo[slot];
        if (cargoId < 0 || cargoId == mUnitId)
            return false;
        if (std::find(mCargo.begin(), mCargo.begin() + static_cast<long>(slot), cargoId) !=
            mCargo.begin() + static_cast<long>(slot))
            return false;
    }
    return true;
}

void Unit::SetTileX(int tileX)
{
    mTileX = tileX;
    // The unit's own field is set first, so by the time its cargo moves the transport already
    // stands on the new column; rows work the same way below.
    MoveCargo(&Unit::SetTileX, tileX);
}

void Unit::SetTileY(int tileY)
{
    mTileY = tileY;
    MoveCargo(&Unit::SetTileY, tileY);
}

// One body serves both axes through the member pointer. Copies and units with no lookup move only
// themselves, and an id the lookup does not know is skipped. The flag stays set while cargo moves,
// so if a chain of cargo leads back to this unit the repeat call returns at once instead of
// looping.
void Unit::MoveCargo(void (Unit::*setTile)(int), int value)
{
    if (!mMovesCargo || mPlacingCargo || mGame == nullptr)
        return;
    mPlacingCargo = true;
    for (UnitId cargoId : mCargo)
    {
        Unit* cargo = mGame->GetUnit(cargoId);
        if (cargo != nullptr)
            (cargo->*setTile)(value);
    }
    mPlacingCargo = false;
}

// Suppression falls by the same amount and both stop at 0: health 10, suppression 3 and a hit of 4
// give 6 and 0.
void Unit::Damage(int amount)
{
    mHealth = std::max(0, mHealth - amount);
    mSuppression = std::max(0, mSuppression - amount);
}

void Unit::SetMovementRangeOverride(int movementRangeOverride)
{
    // Only positive values: a stored 0 is what GetMovementRange reads as no override.
    ASSERT(movementRangeOverride > 0);
    mMovementRangeOverride = movementRangeOverride;
}

void Unit::ClearMovementRangeOverride()
{
    mMovementRangeOverride = 0;
}

int Unit::GetMovementRange() const
{
    // The record check bounds the override only from above, and any value below 1 falls back to
    // the type's range.
    if (mMovementRangeOverride >= 1)
        return mMovementRangeOverride;
    return GetMovementRange(mUnitType);
}

int Unit::GetMovementCost(TerrainType terrainType) const
{
    return UnitTypeInfo::GetMovementCost(mUnitType, terrainType);
}

int Unit::GetMinAttackRange() const
{
    // A minimum of 0 means the type lacks that gun.
    const int gun1 = UnitTypeInfo::GetMinRange(mUnitType, UnitTypeInfo::GUN_1);
    const int gun2 = UnitTypeInfo::GetMinRange(mUnitType, UnitTypeInfo::GUN_2);
    // The smaller minimum of the guns the type has: minima 0 and 2 give 2, minima 1 and 2 give 1,
    // and with neither gun present the result is 0.
    if (gun1 == 0)
        return gun2;
    if (gun2 == 0 || gun1 <= gun2)
        return gun1;
    return gun2;
}

int Unit::GetMaxAttackRange() const
{
    const int gun1 = UnitTypeInfo::GetMaxRange(mUnitType, UnitTypeInfo::GUN_1);
    const int gun2 = UnitTypeInfo::GetMaxRange(mUnitType, UnitTypeInfo::GUN_2);
    // Likewise the larger maximum: maxima 3 and 1 give 3, and a gun-1 maximum of 0 gives gun 2's.
    if (gun1 == 0)
        return gun2;
    if (gun2 == 0 || gun1 >= gun2)
        return gun1;
    return gun2;
}

// With a type maximum of 6 and two units aboard, a zeppelin gets 4; every other type gets the type
// maximum as it stands.
int Unit::GetMaxAmmoGun1() const
{
    // A zeppelin gives up one shot for each unit aboard.
    if (mUnitType == UNIT_TYPE_ZEPPELIN)
        return GetMaxAmmoGun1(mUnitType) - GetTransportUnitsCount();
    return GetMaxAmmoGun1(mUnitType);
}

bool Unit::HasUnlimitedAmmoGun1() const
{
    return HasUnlimitedAmmoGun1(mUnitType);
}

bool Unit::IsOutOfAmmo() const
{
    // A unit whose gun 1 is unlimited is never out, whatever its count says.
    return !HasUnlimitedAmmoGun1() && mAmmoGun1 <= 0;
}

int Unit::GetTerrainAttackModifier(TerrainType) const
{
    // No terrain changes attack strength for any unit; the terrain is ignored.
    return 0;
}

int Unit::GetTerrainDefenseModifier(TerrainType terrainType) const
{
    return GetTerrainDefenseModifier(mUnitType, terrainType);
}

int Unit::GetVisionRange() const
{
    return GetVisionRange(mUnitType);
}

int Unit::GetVisionRangeModifier(TerrainType terrainType) const
{
    return UnitTypeInfo::GetVisionRangeModifier(mUnitType, terrainType);
}

int Unit::GetRepair(UnitType targetType) const
{
    return UnitTypeInfo::GetRepair(mUnitType, targetType);
}

bool Unit::Zoc(UnitType otherType) const
{
    // A unit exerts zone of control on a type only when both share a travel type and it could open
    // fire on that type at distance 1, so range, damage and gun-1 ammunition all count.
    return GetTravelType() == GetTravelType(otherType) && ChooseGun(this, otherType, 1, false) != GUN_NONE;
}

bool Unit::CanTransport(UnitType cargoType) const
{
    // Needs both a cargo type the transport may carry and a free slot: with capacity 2 and two
    // units aboard it refuses.
    return UnitTypeInfo::CanCarry(mUnitType, cargoType) &&
           GetTransportUnitsCount() < UnitTypeInfo::GetTransportCapacity(mUnitType);
}

int Unit::GetTransportUnitsCount() const
{
    return static_cast<int>(mCargo.size());
}

UnitId Unit::GetTransportUnit(int slot) const
{
    // An out-of-range slot gives the invalid id instead of asserting.
    if (slot < 0 || slot >= GetTransportUnitsCount())
        return INVALID_UNIT_ID;
    return mCargo[static_cast<size_t>(slot)];
}

void Unit::LoadUnitForTransport(Unit* cargo)
{
    // Only the id is stored; nothing on the cargo unit itself changes here.
    mCargo.push_back(cargo->GetUnitId());
    // Loading lowers a zeppelin's ammunition to its new maximum when above it; unloading does not
    // raise it back.
    if (mUnitType == UNIT_TYPE_ZEPPELIN && mAmmoGun1 > GetMaxAmmoGun1())
        mAmmoGun1 = GetMaxAmmoGun1();
}

UnitId Unit::UnloadUnitFromTransport(int slot)
{
    ASSERT(slot >= 0 && slot < GetTransportUnitsCount());
    const UnitId cargoId = mCargo[static_cast<size_t>(slot)];
    // Later slots shift down by one, so slot numbers taken before an unload no longer match after
    // it.
    mCargo.erase(mCargo.begin() + slot);
    return cargoId;
}

int Unit::GetTravelType() const
{
    return GetTravelType(mUnitType);
}

bool Unit::IsAir() const
{
    return IsAir(mUnitType);
}

bool Unit::IsSea() const
{
    return IsSea(mUnitType);
}

bool Unit::IsFootSoldier() const
{
    return IsFootSoldier(mUnitType);
}

bool Unit::IsTransport() const
{
    return IsTransport(mUnitType);
}

bool Unit::CanCapture(TerrainType terrainType) const
{
    return CanCapture(mUnitType, terrainType);
}

// Gun 1 needs the distance within its range, at least 1 damage, ammunition left, and may
// counterattack only when its ammunition is unlimited; gun 2 needs only range and damage. When
// both can fire the stronger wins and a tie goes to gun 2: damages 5 and 5 give gun 2, and a
// distance outside both ranges gives none.
Unit::Gun Unit::ChooseGun(const Unit* shooter, UnitType targetType, int distance, bool counterattack)
{
    const UnitType type = shooter->GetUnitType();
    const bool limitedAmmo = !shooter->HasUnlimitedAmmoGun1();
    // Damage is taken at multiplier 1, so the unit's own damage multiplier does not sway the
    // choice.
    const int damage1 = GetDamage(type, targetType, GUN_1, 1);
    const int damage2 = GetDamage(type, targetType, GUN_2, 1);

    const bool gun1CanFire =
        IsWithin(distance, UnitTypeInfo::GetMinRange(type, UnitTypeInfo::GUN_1),
                 UnitTypeInfo::GetMaxRange(type, UnitTypeInfo::GUN_1)) &&
        damage1 >= 1 && !(limitedAmmo && counterattack) && !shooter->IsOutOfAmmo();
    const bool gun2CanFire =
        IsWithin(distance, UnitTypeInfo::GetMinRange(type, UnitTypeInfo::GUN_2),
                 UnitTypeInfo::GetMaxRange(type, UnitTypeInfo::GUN_2)) &&
        damage2 >= 1;

    if (gun1CanFire && gun2CanFire)
        return damage1 > damage2 ? GUN_1 : GUN_2;
    if (gun1CanFire)
        return GUN_1;
    if (gun2CanFire)
        return GUN_2;
    return GUN_NONE;
}

// The static forms from here on answer for a type with no unit at hand, each forwarding to
// UnitTypeInfo.
int Unit::GetMovementRange(UnitType unitType)
{
    return UnitTypeInfo::GetMovementRange(unitType);
}

int Unit::GetMaxAmmoGun1(UnitType unitType)
{
    return UnitTypeInfo::GetMaxAmmoGun1(unitType);
}

bool Unit::HasUnlimitedAmmoGun1(UnitType unitType)
{
    return UnitTypeInfo::HasUnlimitedAmmoGun1(unitType);
}

int Unit::GetVisionRange(UnitType unitType)
{
    return UnitTypeInfo::GetVisionRange(unitType);
}

int Unit::GetCost(UnitType unitType)
{
    return UnitTypeInfo::GetCost(unitType);
}

int Unit::GetTerrainDefenseModifier(UnitType unitType, TerrainType terrainType)
{
    return UnitTypeInfo::GetTerrainDefenseModifier(unitType, terrainType);
}

int Unit::GetDamage(UnitType attackerType, UnitType targetType, Gun gun, int multiplier)
{
    return UnitTypeInfo::GetDamage(attackerType, targetType, gun, multiplier);
}

int Unit::GetSuppression(UnitType attackerType, UnitType targetType, Gun gun)
{
    return UnitTypeInfo::GetSuppression(attackerType, targetType, gun);
}

int Unit::GetInitiative(UnitType attackerType, UnitType targetType, Gun gun)
{
    return UnitTypeInfo::GetInitiative(attackerType, targetType, gun);
}

int Unit::GetTravelType(UnitType unitType)
{
    return UnitTypeInfo::GetTravelType(unitType);
}

bool Unit::IsAir(UnitType unitType)
{
    return UnitTypeInfo::IsAir(unitType);
}

bool Unit::IsSea(UnitType unitType)
{
    return UnitTypeInfo::IsSea(unitType);
}

bool Unit::IsFootSoldier(UnitType unitType)
{
    return UnitTypeInfo::IsFootSoldier(unitType);
}

bool Unit::IsTransport(UnitType unitType)
{
    return UnitTypeInfo::IsTransport(unitType);
}

bool Unit::CanCapture(UnitType unitType, TerrainType terrainType)
{
    return UnitTypeInfo::CanCapture(unitType, terrainType);
}

bool Unit::CanBeBuiltAt(UnitType unitType, TerrainType terrainType)
{
    return UnitTypeInfo::CanBeBuiltAt(unitType, terrainType);
}

bool Unit::CanBeRepairedAt(UnitType unitType, TerrainType terrainType)
{
    return UnitTypeInfo::CanBeRepairedAt(unitType, terrainType);
}

bool Unit::CanMoveThrough(UnitType movingType, UnitType standingType)
{
    return UnitTypeInfo::CanMoveThrough(movingType, standingType);
}

const char* Unit::GetUnitTypeText(UnitType unitType)
{
    return UnitTypeInfo::GetUnitTypeText(unitType);
}

const char* Unit::GetUnitFilePrefix(UnitType unitType)
{
    return UnitTypeInfo::GetUnitFilePrefix(unitType);
}

const char* Unit::GetUnitIconFilename(UnitType unitType)
{
    return UnitTypeInfo::GetUnitIconFilename(unitType);
}

const char* Unit::GetHalfSizeUnitIconFilename(UnitType unitType, Team team)
{
    return UnitTypeInfo::GetHalfSizeUnitIconFilename(unitType, team);
}

// One maximum for every type; the record check also bounds suppression by it.
int Unit::GetMaxHealth()
{
    return UnitTypeInfo::MAX_HEALTH;
}

// One maximum for every type, the upper bound for experience when a record is read.
int Unit::GetMaxExperience()
{
    return UnitTypeInfo::MAX_EXPERIENCE;
}
