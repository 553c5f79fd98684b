/*
 * Judges a RuleStatement against the game's data. WhyUntrue picks by kind where the true numbers
 * come from: UnitTypeInfo for units, Map for a building's points, and a forest sight that the
 * constructor measures once by starting a small match. It returns an empty string when the stated
 * numbers match, and a reason otherwise. Statements about units go through WhyUntrueOfEach, which
 * joins one reason for each unit whose numbers differ.
 */
#include "rules_of_the_game.h"

#include "game/map.h"
#include "game/unit_type_info.h"
#include "support/match_builder.h"

#include <algorithm>
#include <climits>
#include <functional>

namespace
{
    struct Reach
    {
        // The start values are replaced by the first gun the type has; a type with neither gun
        // keeps INT_MAX and 0.
        int mNearest = INT_MAX;
        int mFarthest = 0;
    };

    // The tiles a type fires at, over both of its guns (a gun whose
    // nearest tile is 0 is one the type lacks).
    Reach AttackReachOf(UnitType type)
    {
        Reach reach;
        for (int gun : {UnitTypeInfo::GUN_1, UnitTypeInfo::GUN_2})
        {
            const int nearest = UnitTypeInfo::GetMinRange(type, gun);
            // A nearest tile of 0 marks a gun the type lacks, so it must not pull mNearest down to
            // 0.
            if (nearest == 0)
                continue;
            reach.mNearest = std::min(reach.mNearest, nearest);
            reach.mFarthest = std::max(reach.mFarthest, UnitTypeInfo::GetMaxRange(type, gun));
        }
        return reach;
    }

    std::string Listed(const std::vector<int>& numbers)
    {
        // {2, 4} gives "2 to 4", {5} gives "5", and an empty list gives an empty string.
        std::string text;
        for (int number : numbers)
            text += (text.empty() ? "" : " to ") + std::to_string(number);
        return text;
    }

    // The statement holds for each of its units when `value` gives the
    // numbers it states.
    std::string WhyUntrueOfEach(const RuleStatement& statement, const char* what,
                                const std::function<std::vector<int>(UnitType)>& value)
    {
        // One "type what numbers" part for each unit that differs, joined by "; ". The result is
        // empty when every unit holds, and also when mUnits is empty.
        std::string untrue;
        for (UnitType type : statement.mUnits)
        {
            const std::vector<int> held = value(type);
            if (held != statement.mNumbers)
            {
                untrue += std::string(untrue.empty() ? "" : "; ") + UnitTypeInfo::GetUnitTypeText(type) + " " +
                          what + " " + Listed(held);
            }
        }
        return untrue;
    }

    // A unit on open ground with forest in a row beside it, one tile
    // further each: the farthest forest tile that is not in its fog. The
    // ground unit that sees farthest shows the most.
    int MeasureForestSight()
    {
        // The strict greater-than keeps the first of equally far-seeing ground types, starting
        // from infantry.
        UnitType seer = UNIT_TYPE_INFANTRY;
        for (int type = 0; type < UNIT_TYPE_COUNT; ++type)
        {
            const UnitType candidate = static_cast<UnitType>(type);
            if (UnitTypeInfo::GetTravelType(candidate) == UnitTypeInfo::TRAVEL_TYPE_GROUND &&
                UnitTypeInfo::GetVisionRange(candidate) > UnitTypeInfo::GetVisionRange(seer))
                seer = candidate;
        }
        const int vision = UnitTypeInfo::GetVisionRange(seer);
        // The unit stands at x 1 and the forest runs from x 2 to x width-1, that is, distances 1
        // to vision+2, which is past what it can see. For vision 3, the width is 7 and the forest
        // lies at distances 1 to 5.
        const int width = vision + 4;
        MatchBuilder board(width, 3);
        for (int tileX = 2; tileX < width; ++tileX)
            board.SetTerrain(tileX, 1, TERRAIN_TYPE_FOREST);
        board.AddUnit(seer, TEAM_ALLIES, 1, 1);
        const std::unique_ptr<Game> game = board.StartVersus(true);
        // -1 when no match can be started. A statement of forest sight then never matches it.
        if (!game)
            return -1;
        int farthest = 0;
        // Keeps the last distance not in fog. So if a gap in sight is followed by a visible tile,
        // that further tile is what counts.
        for (int distance = 1; 1 + distance < width; ++distance)
        {
            if (!game->IsInFogOfWar(1 + distance, 1, TEAM_ALLIES))
                farthest = distance;
        }
        return farthest;
    }
}

// Measured once per object, at construction, because it needs a running match.
RulesOfTheGame::RulesOfTheGame() : mForestSight(MeasureForestSight())
{
}

std::string RulesOfTheGame::WhyUntrue(const RuleStatement& statement) const
{
    switch (statement.mKind)
    {
    case RuleStatement::ATTACK_RANGE:
        // One stated number is compared with the farthest tile only, and two with the nearest and
        // farthest over both guns. So "two or three tiles" must match {nearest, farthest}.
        return WhyUntrueOfEach(statement, "fires", [&statement](UnitType type) {
            const Reach reach = AttackReachOf(type);
            if (statement.mNumbers.size() == 1)
                return std::vector<int>{reach.mFarthest};
            return std::vector<int>{reach.mNearest, reach.mFarthest};
        });
    case RuleStatement::VISION:
        // With mAtMost, only the farthest that any of the units sees is compared, not each unit's
        // own sight.
        if (statement.mAtMost)
        {
            int farthest = 0;
            for (UnitType type : statement.mUnits)
                farthest = std::max(farthest, UnitTypeInfo::GetVisionRange(type));
            return std::vector<int>{farthest} == statement.mNumbers
                       ? std::string()
                       : "the farthest of them sees " + std::to_string(farthest);
        }
        return WhyUntrueOfEach(statement, "sees", [](UnitType type) {
            return std::vector<int>{UnitTypeInfo::GetVisionRange(type)};
        });
    case RuleStatement::VISION_ON_TERRAIN:
        return WhyUntrueOfEach(statement, "sees further by", [&statement](UnitType type) {
            return std::vector<int>{UnitTypeInfo::GetVisionRangeModifier(type, statement.mTerrain)};
        });
    case RuleStatement::FOREST_SIGHT:
        // Forest sight is a rule of the board, so the statement's units are not looked at.
        return std::vector<int>{mForestSight} == statement.mNumbers
                   ? std::string()
                   : "a forest is seen into from " + std::to_string(mForestSight);
    case RuleStatement::CAPTURE_POINTS:
    {
        // Building points come from the terrain alone; mUnits is ignored.
        const int points = Map::GetMaxHealth(statement.mTerrain);
        return std::vector<int>{points} == statement.mNumbers ? std::string()
                                                              : "the building has " + std::to_string(points);
    }
    case RuleStatement::CARRIES:
        return WhyUntrueOfEach(statement, "carries", [](UnitType type) {
            return std::vector<int>{UnitTypeInfo::GetTransportCapacity(type)};
        });
    case RuleStatement::AMMUNITION:
        return WhyUntrueOfEach(statement, "holds", [](UnitType type) {
            // Only gun 1's ammunition is compared.
            return std::vector<int>{UnitTypeInfo::GetMaxAmmoGun1(type)};
        });
    case RuleStatement::PRICE:
        return WhyUntrueOfEach(statement, "costs", [](UnitType type) {
            return std::vector<int>{UnitTypeInfo::GetCost(type)};
        });
    }
    // Reached only for a kind that the switch has no case for.
    return "a statement of no known kind";
}
