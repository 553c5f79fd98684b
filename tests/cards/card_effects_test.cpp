#include "data_stream/memory_data_stream.h"
#include "game/card.h"
#include "game/card_factory.h"
#include "game/deck.h"
#include "game/game.h"
#include "game/game_tables.h"
#include "game/map.h"
#include "game/match_bounds.h"
#include "game/team.h"
#include "support/game_event_log.h"
#include "support/match_builder.h"
#include "support/scoped_tables.h"
#include "support/game_event_log.h"
#include "support/test_paths.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <memory>
#include <string>
#include <vector>

// The unit tables below are the shipped ones with two changes, so that the
// limits of "Blitz" can be seen on the same board: the anti-air moves 200
// tiles (twice that is more than a path holds) and the machine gun none.
// Values the expectations rest on:
//   movement  infantry 3, tank 8, sniper 4, truck 10, flamethrower 3,
//             zeppelin 4, torpedo boat 6, bomber 6, anti-air 200, machine gun 0
//   gun-1 ammunition (limited)  flamethrower 3, zeppelin 2, torpedo boat 3,
//             bomber 3; every other type fires without running out
// Nothing on the board repairs anything at a turn start: no unit stands next
// to a truck that repairs its type, nor on a repair building of its own.

namespace
{
    // Units of the board, named as the snapshot lines name them.
    //   allies (whose turn it is)          axis
    //    0 Infantry@1,1      health 4       8 Infantry@1,8      health 7
    //    1 Tank@3,1          health 3 xp 5  9 Sniper@3,8        health 6
    //    2 Truck@5,1         health 6      10 Tank@5,8          health 2
    //    3 Sniper, in 2      health 5      11 Tank@7,8          health 1
    //    4 Bomber@7,1        health 2 ammo 0
    //                                      12 Zeppelin@6,0      ammo 1, on an allied city
    //    5 Torpedo Boat@9,1  ammo 1 (lake) 13 Battleship@11,8   (lake)
    //    6 Anti-Air@11,1     xp 4          14 Truck@9,9
    //    7 Machine Gun@1,3                 15 Flamethrower, in 14 health 8
    // Buildings on row 0: allied city 0,0, allied factory 2,0, allied city
    // 6,0 (under the zeppelin), nobody's city 8,0, axis city 10,0.
    // Money: allies 1000, axis 2000. Fog of war is on.
    class CardBoard
    {
    public:
        CardBoard() : mBuilder(12, 10)
        {
            Map& map = mBuilder.GetMap();
            map.SetTerrainType(9, 1, TERRAIN_TYPE_LAKE);
            map.SetTerrainType(11, 8, TERRAIN_TYPE_LAKE);
            SetBuilding(0, 0, TERRAIN_TYPE_CITY, TEAM_ALLIES);
            SetBuilding(2, 0, TERRAIN_TYPE_FACTORY, TEAM_ALLIES);
            SetBuilding(6, 0, TERRAIN_TYPE_CITY, TEAM_ALLIES);
            SetBuilding(8, 0, TERRAIN_TYPE_CITY, TEAM_NOBODY);
            SetBuilding(10, 0, TERRAIN_TYPE_CITY, TEAM_AXIS);

            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 1)).SetHealth(4);
            Unit& tank = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 3, 1));
            tank.SetHealth(3);
            tank.SetExperience(5);
            Unit& truck = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 5, 1));
            truck.SetHealth(6);
            mBuilder.GetUnit(mBuilder.AddCargo(UNIT_TYPE_SNIPER, truck.GetUnitId())).SetHealth(5);
            Unit& bomber = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_BOMBER, TEAM_ALLIES, 7, 1));
            bomber.SetHealth(2);
            bomber.SetAmmoGun1(0);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TORPEDO_BOAT, TEAM_ALLIES, 9, 1)).SetAmmoGun1(1);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_ANTI_AIR, TEAM_ALLIES, 11, 1)).SetExperience(4);
            mBuilder.AddUnit(UNIT_TYPE_MACHINE_GUN, TEAM_ALLIES, 1, 3);

            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 1, 8)).SetHealth(7);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_SNIPER, TEAM_AXIS, 3, 8)).SetHealth(6);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 5, 8)).SetHealth(2);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TANK, TEAM_AXIS, 7, 8)).SetHealth(1);
            mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_ZEPPELIN, TEAM_AXIS, 6, 0)).SetAmmoGun1(1);
            mBuilder.AddUnit(UNIT_TYPE_BATTLESHIP, TEAM_AXIS, 11, 8);
            Unit& axisTruck = mBuilder.GetUnit(mBuilder.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 9, 9));
            mBuilder.GetUnit(mBuilder.AddCargo(UNIT_TYPE_FLAMETHROWER, axisTruck.GetUnitId())).SetHealth(8);

            mBuilder.SetPlayerType(TEAM_ALLIES, Player::TYPE_LOCAL_USER);
            mBuilder.SetPlayerType(TEAM_AXIS, Player::TYPE_LOCAL_USER);
            mBuilder.SetMoney(TEAM_ALLIES, 1000);
            mBuilder.SetMoney(TEAM_AXIS, 2000);
            mBuilder.SetFogOfWar(true);
            mBuilder.SetState(Game::STATE_TURN_IN_PROGRESS);
        }

        MatchBuilder& GetBuilder() { return mBuilder; }

    private:
        void SetBuilding(int tileX, int tileY, TerrainType terrainType, Team owner)
        {
            mBuilder.GetMap().SetTerrainType(tileX, tileY, terrainType);
            mBuilder.GetMap().SetOwner(tileX, tileY, owner);
        }

        MatchBuilder mBuilder;
    };

    const char* TeamWord(Team team)
    {
        return team == TEAM_ALLIES ? "allies" : "axis";
    }

    // Everything a card may change, as text: per unit its health,
    // suppression, experience, ammunition, movement range, damage multiplier
    // and whether the other team sees it (worked out afresh, since a card
    // played directly leaves the fog grids to its caller); per team its money
    // and whether a card of it is in play.
    struct Snapshot
    {
        // By unit id, then the unit's description.
        std::map<std::pair<UnitId, std::string>, std::map<std::string, std::string>> mUnits;
        std::map<std::string, std::string> mMatch;
    };

    std::string UnitLabel(const Unit& unit)
    {
        return std::to_string(unit.GetUnitId()) + " " + TeamWord(unit.GetTeam()) + " " +
               Unit::GetUnitTypeText(unit.GetUnitType()) + "@" + std::to_string(unit.GetTileX()) + "," +
               std::to_string(unit.GetTileY()) + (unit.IsInTransport() ? " carried" : "");
    }

    Snapshot TakeSnapshot(const Game& game)
    {
        Snapshot snapshot;
        for (int index = 0; index < game.GetUnitCount(); ++index)
        {
            const Unit& unit = *game.GetUnitByIndex(index);
            std::map<std::string, std::string>& fields = snapshot.mUnits[{unit.GetUnitId(), UnitLabel(unit)}];
            fields["health"] = std::to_string(unit.GetHealth());
            fields["suppression"] = std::to_string(unit.GetSuppression());
            fields["experience"] = std::to_string(unit.GetExperience());
            fields["ammo"] = std::to_string(unit.GetAmmoGun1());
            fields["range"] = std::to_string(unit.GetMovementRange());
            fields["multiplier"] = std::to_string(unit.GetDamageMultiplier());
            const bool seen =
                !game.IsInFogOfWarInternal(unit.GetTileX(), unit.GetTileY(), GetOppositeTeam(unit.GetTeam()));
            fields["seen"] = seen ? "yes" : "no";
        }
        for (Team team : {TEAM_ALLIES, TEAM_AXIS})
        {
            snapshot.mMatch[std::string(TeamWord(team)) + " money"] = std::to_string(game.GetTeamMoney(team));
            snapshot.mMatch[std::string(TeamWord(team)) + " card in play"] = game.IsCardInPlay(team) ? "yes" : "no";
        }
        return snapshot;
    }

    // One line per difference, "<what>: <control> -> <with card>"; a unit
    // that only one of the two matches has is one line of its own.
    std::vector<std::string> Differences(const Snapshot& control, const Snapshot& played)
    {
        std::vector<std::string> lines;
        for (const auto& entry : played.mMatch)
        {
            const std::string& before = control.mMatch.at(entry.first);
            if (before != entry.second)
                lines.push_back(entry.first + ": " + before + " -> " + entry.second);
        }
        for (const auto& unit : control.mUnits)
        {
            if (!played.mUnits.count(unit.first))
                lines.push_back(unit.first.second + ": present -> none");
        }
        for (const auto& unit : played.mUnits)
        {
            auto other = control.mUnits.find(unit.first);
            if (other == control.mUnits.end())
            {
                lines.push_back(unit.first.second + ": none -> present");
                continue;
            }
            for (const auto& field : unit.second)
            {
                const std::string& before = other->second.at(field.first);
                if (before != field.second)
                    lines.push_back(unit.first.second + " " + field.first + ": " + before + " -> " + field.second);
            }
        }
        return lines;
    }

    void EndTurn(Game& game)
    {
        game.AddCommand(GameCommand::EndTurn());
        RunUpdates(game);
    }

    class CardTablesTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            GameTables::DestroySingleton();
            ASSERT_TRUE(GameTables::CreateSingleton(TestPaths::Fixture("cards/tables.txt")));
            ASSERT_EQ(GameTables::GetSingleton()->GetLoadResult(), GameTables::LOAD_COMPLETE);
            bool ok = false;
            mFactory.reset(new CardFactory(TestPaths::Source("data/cards.txt"), ok));
            ASSERT_TRUE(ok);
        }

        void TearDown() override { GameTables::DestroySingleton(); }

        // Gives the card to the current team and plays it the way the match
        // does: the effect, then the card is in play.
        int PlayDirectly(Game& game, const std::string& cardName)
        {
            Deck* deck = game.GetPlayer(game.GetCurrentTeam())->GetDeck();
            Card* card = mFactory->CreateCard(cardName);
            EXPECT_NE(card, nullptr) << cardName;
            if (!card)
                return -1;
            deck->AddCard(card);
            const int index = deck->GetCardCount() - 1;
            card->Execute(game, true);
            deck->SetCardState(index, Deck::CARD_STATE_IN_PLAY);
            return index;
        }

        std::unique_ptr<CardFactory> mFactory;
    };

    struct CardEffect
    {
        const char* mCardName;
        // Against the same match without the card: right after the play, in
        // the other team's following turn, and once the owner's next turn is
        // set up (and started).
        std::vector<std::string> mPlayed;
        std::vector<std::string> mOtherTeamsTurn;
        std::vector<std::string> mOwnersNextTurn;
    };

    void PrintTo(const CardEffect& effect, std::ostream* out)
    {
        *out << effect.mCardName;
    }

    const std::string IN_PLAY = "allies card in play: no -> yes";

    const std::vector<std::string> POISONED = {
        IN_PLAY,
        "8 axis Infantry@1,8 suppression: 0 -> 7",
        "9 axis Sniper@3,8 suppression: 0 -> 6",
        "15 axis Flamethrower@9,9 carried suppression: 0 -> 8",
    };

    const std::vector<std::string> MUDDY = {
        IN_PLAY,
        "8 axis Infantry@1,8 range: 3 -> 1",
        "9 axis Sniper@3,8 range: 4 -> 1",
        "10 axis Tank@5,8 range: 8 -> 1",
        "11 axis Tank@7,8 range: 8 -> 1",
        "14 axis Truck@9,9 range: 10 -> 1",
        "15 axis Flamethrower@9,9 carried range: 3 -> 1",
    };

    const std::vector<std::string> BLITZED = {
        IN_PLAY,
        "0 allies Infantry@1,1 range: 3 -> 6",
        "1 allies Tank@3,1 range: 8 -> 16",
        "2 allies Truck@5,1 range: 10 -> 20",
        "3 allies Sniper@5,1 carried range: 4 -> 8",
        "4 allies Bomber@7,1 range: 6 -> 12",
        "5 allies Torpedo Boat@9,1 range: 6 -> 12",
        "6 allies Anti-Air@11,1 range: 200 -> 256",
    };

    const std::vector<std::string> FOG_LIFTED = {
        IN_PLAY,
        "8 axis Infantry@1,8 seen: no -> yes",
        "9 axis Sniper@3,8 seen: no -> yes",
        "10 axis Tank@5,8 seen: no -> yes",
        "11 axis Tank@7,8 seen: no -> yes",
        "13 axis Battleship@11,8 seen: no -> yes",
        "14 axis Truck@9,9 seen: no -> yes",
        "15 axis Flamethrower@9,9 carried seen: no -> yes",
    };

    const std::vector<std::string> MEDIC_HEALTH = {
        "0 allies Infantry@1,1 health: 4 -> 9",
        "3 allies Sniper@5,1 carried health: 5 -> 10",
    };

    const std::vector<std::string> MECHANIC_HEALTH = {
        "1 allies Tank@3,1 health: 3 -> 8",
        "2 allies Truck@5,1 health: 6 -> 10",
        "4 allies Bomber@7,1 health: 2 -> 7",
    };

    const std::vector<std::string> DOUBLED = {
        IN_PLAY,
        "0 allies Infantry@1,1 multiplier: 1 -> 2",
        "1 allies Tank@3,1 multiplier: 1 -> 2",
        "2 allies Truck@5,1 multiplier: 1 -> 2",
        "3 allies Sniper@5,1 carried multiplier: 1 -> 2",
        "4 allies Bomber@7,1 multiplier: 1 -> 2",
        "5 allies Torpedo Boat@9,1 multiplier: 1 -> 2",
        "6 allies Anti-Air@11,1 multiplier: 1 -> 2",
        "7 allies Machine Gun@1,3 multiplier: 1 -> 2",
    };

    const std::vector<std::string> REINFORCED = {
        "16 allies Infantry@0,0: none -> present",
        "17 allies Infantry@2,0: none -> present",
    };

    const std::vector<std::string> RELOADED = {
        "4 allies Bomber@7,1 ammo: 0 -> 3",
        "5 allies Torpedo Boat@9,1 ammo: 1 -> 3",
    };

    const std::vector<std::string> PROMOTED = {
        "0 allies Infantry@1,1 experience: 0 -> 1",
        "2 allies Truck@5,1 experience: 0 -> 1",
        "3 allies Sniper@5,1 carried experience: 0 -> 1",
        "4 allies Bomber@7,1 experience: 0 -> 1",
        "5 allies Torpedo Boat@9,1 experience: 0 -> 1",
        "6 allies Anti-Air@11,1 experience: 4 -> 5",
        "7 allies Machine Gun@1,3 experience: 0 -> 1",
    };

    std::vector<std::string> With(std::vector<std::string> lines, const std::string& extra)
    {
        lines.insert(lines.begin(), extra);
        return lines;
    }

    // The allies hold two cities: each turn of theirs earns 2000.
    const CardEffect CARD_EFFECTS[] = {
        {"Poison Gas", POISONED, {IN_PLAY}, {}},
        {"Mud", MUDDY, MUDDY, {}},
        {"Rust",
         {IN_PLAY, "10 axis Tank@5,8 health: 2 -> 1"},
         {IN_PLAY, "10 axis Tank@5,8 health: 2 -> 1"},
         {"10 axis Tank@5,8 health: 2 -> 1"}},
        {"Blitz", BLITZED, BLITZED, {}},
        {"Lift Fog", FOG_LIFTED, FOG_LIFTED, {}},
        {"Medic", With(MEDIC_HEALTH, IN_PLAY), With(MEDIC_HEALTH, IN_PLAY), MEDIC_HEALTH},
        {"Mechanic", With(MECHANIC_HEALTH, IN_PLAY), With(MECHANIC_HEALTH, IN_PLAY), MECHANIC_HEALTH},
        {"Funds ($5,000)",
         {"allies card in play: no -> yes", "allies money: 1000 -> 6000"},
         {"allies card in play: no -> yes", "allies money: 1000 -> 6000"},
         {"allies money: 3000 -> 8000"}},
        {"Funds ($10,000)",
         {"allies card in play: no -> yes", "allies money: 1000 -> 11000"},
         {"allies card in play: no -> yes", "allies money: 1000 -> 11000"},
         {"allies money: 3000 -> 13000"}},
        {"Double Damage", DOUBLED, DOUBLED, {}},
        {"Reinforcements", With(REINFORCED, IN_PLAY), With(REINFORCED, IN_PLAY), REINFORCED},
        {"Reload", With(RELOADED, IN_PLAY), With(RELOADED, IN_PLAY), RELOADED},
        {"Fortify", {IN_PLAY}, {IN_PLAY}, {}},
        {"+Cufflinks", With(PROMOTED, IN_PLAY), With(PROMOTED, IN_PLAY), PROMOTED},
        {"+Dapper Pose", With(PROMOTED, IN_PLAY), With(PROMOTED, IN_PLAY), PROMOTED},
        {"+Gilt Cane", With(PROMOTED, IN_PLAY), With(PROMOTED, IN_PLAY), PROMOTED},
        {"+Monocle", With(PROMOTED, IN_PLAY), With(PROMOTED, IN_PLAY), PROMOTED},
        {"+Mustache Wax", With(PROMOTED, IN_PLAY), With(PROMOTED, IN_PLAY), PROMOTED},
    };

    class CardEffectTest : public CardTablesTest, public ::testing::WithParamInterface<CardEffect>
    {
    };
}

// Each card is played on one of two equal matches; both then go through the
// axis turn and into the allies' next turn, and at each step the differences
// between them must be exactly the card's effect.
TEST_P(CardEffectTest, ChangesExactlyItsEffectUntilTheOwnersNextTurn)
{
    const CardEffect& effect = GetParam();
    CardBoard board;
    std::unique_ptr<Game> control = board.GetBuilder().Load("battle/versus.mis");
    std::unique_ptr<Game> played = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(control && played);

    const int index = PlayDirectly(*played, effect.mCardName);
    ASSERT_GE(index, 0);
    EXPECT_EQ(Differences(TakeSnapshot(*control), TakeSnapshot(*played)), effect.mPlayed);

    EndTurn(*control);
    EndTurn(*played);
    ASSERT_EQ(played->GetCurrentTeam(), TEAM_AXIS);
    ASSERT_EQ(played->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    const Deck* deck = played->GetPlayer(TEAM_ALLIES)->GetDeck();
    EXPECT_EQ(deck->GetCardState(index), Deck::CARD_STATE_IN_PLAY);
    EXPECT_EQ(Differences(TakeSnapshot(*control), TakeSnapshot(*played)), effect.mOtherTeamsTurn);

    EndTurn(*control);
    EndTurn(*played);
    ASSERT_EQ(played->GetCurrentTeam(), TEAM_ALLIES);
    ASSERT_EQ(played->GetCurrentState(), Game::STATE_TURN_IN_PROGRESS);
    EXPECT_EQ(deck->GetCardState(index), Deck::CARD_STATE_USED);
    EXPECT_EQ(Differences(TakeSnapshot(*control), TakeSnapshot(*played)), effect.mOwnersNextTurn);
}

INSTANTIATE_TEST_SUITE_P(EveryKind, CardEffectTest, ::testing::ValuesIn(CARD_EFFECTS));

namespace
{
    int RangeOf(Game& game, UnitId unitId)
    {
        const Unit* unit = game.GetUnit(unitId);
        return unit ? unit->GetMovementRange() : -1;
    }
}

// "Blitz" is withdrawn at the allies' set-up, in the very turn that the
// axis's "Mud" was played for: the mud must still hold the allied ground
// units then, and let them go only when the axis's own next turn comes.
TEST_F(CardTablesTest, BlitzWithdrawnUnderTheOpponentsMudLeavesTheGroundUnitsInTheMud)
{
    CardBoard board;
    std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(game);
    const UnitId infantry = 0;
    const UnitId carriedSniper = 3;
    const UnitId bomber = 4;
    const UnitId torpedoBoat = 5;

    PlayDirectly(*game, "Blitz");
    EndTurn(*game);
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    PlayDirectly(*game, "Mud");
    EXPECT_EQ(RangeOf(*game, infantry), 1);

    EndTurn(*game);
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_FALSE(game->IsCardInPlay(TEAM_ALLIES));
    EXPECT_EQ(RangeOf(*game, infantry), 1);
    EXPECT_EQ(RangeOf(*game, carriedSniper), 1);
    EXPECT_EQ(RangeOf(*game, bomber), 6);
    EXPECT_EQ(RangeOf(*game, torpedoBoat), 6);

    EndTurn(*game);
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_AXIS);
    EXPECT_FALSE(game->IsCardInPlay(TEAM_AXIS));
    EXPECT_EQ(RangeOf(*game, infantry), 3);
    EXPECT_EQ(RangeOf(*game, carriedSniper), 4);
}

// Effects reach the units that exist when the card is played; a unit that
// joins later in the turn fights and moves as usual.
TEST_F(CardTablesTest, UnitCreatedAfterTheCardKeepsItsOwnRangeAndDamage)
{
    struct LaterUnitCase
    {
        const char* mCardName;
        int mOldInfantryRange;
        int mOldInfantryMultiplier;
    };
    const LaterUnitCase cases[] = {
        {"Blitz", 6, 1},
        {"Double Damage", 3, 2},
    };
    for (const LaterUnitCase& laterUnit : cases)
    {
        SCOPED_TRACE(laterUnit.mCardName);
        CardBoard board;
        std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
        ASSERT_TRUE(game);
        PlayDirectly(*game, laterUnit.mCardName);
        game->AddCommand(GameCommand::CreateUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 4, 4));
        RunUpdates(*game);

        const Unit* newInfantry = game->GetUnit(4, 4);
        ASSERT_NE(newInfantry, nullptr);
        EXPECT_EQ(newInfantry->GetMovementRange(), 3);
        EXPECT_EQ(newInfantry->GetDamageMultiplier(), 1);
        const Unit* oldInfantry = game->GetUnit(1, 1);
        EXPECT_EQ(oldInfantry->GetMovementRange(), laterUnit.mOldInfantryRange);
        EXPECT_EQ(oldInfantry->GetDamageMultiplier(), laterUnit.mOldInfantryMultiplier);
    }
}

// A doubled range never exceeds what a path holds, so that a match saved
// in the middle of a "Blitz" can be read back: the unit record refuses a
// longer reach.
TEST_F(CardTablesTest, BlitzedUnitsCanBeSavedAndReadBack)
{
    CardBoard board;
    std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(game);
    PlayDirectly(*game, "Blitz");

    for (int index = 0; index < game->GetUnitCount(); ++index)
    {
        const Unit* unit = game->GetUnitByIndex(index);
        MemoryDataStream stream;
        ASSERT_TRUE(unit->Save(stream));
        MemoryDataStream input(stream.GetBytes());
        std::unique_ptr<Unit> readBack(Unit::Load(nullptr, input, *game->GetMap()));
        ASSERT_NE(readBack, nullptr) << UnitLabel(*unit);
        EXPECT_EQ(readBack->GetMovementRange(), unit->GetMovementRange()) << UnitLabel(*unit);
    }
}

// Money that is already near the match's bound stays there: the match can
// still be saved and loaded.
TEST_F(CardTablesTest, FundsStopAtTheLargestAmount)
{
    struct FundsCase
    {
        const char* mCardName;
        int mBefore;
        int mAfter;
    };
    const FundsCase cases[] = {
        {"Funds ($5,000)", MatchBounds::MAX_MONEY - 5000, MatchBounds::MAX_MONEY},
        {"Funds ($5,000)", MatchBounds::MAX_MONEY - 4999, MatchBounds::MAX_MONEY},
        {"Funds ($10,000)", MatchBounds::MAX_MONEY - 10001, MatchBounds::MAX_MONEY - 1},
        {"Funds ($10,000)", MatchBounds::MAX_MONEY, MatchBounds::MAX_MONEY},
        {"Funds ($10,000)", 0, 10000},
    };
    for (const FundsCase& funds : cases)
    {
        SCOPED_TRACE(std::string(funds.mCardName) + " on " + std::to_string(funds.mBefore));
        CardBoard board;
        board.GetBuilder().SetMoney(TEAM_ALLIES, funds.mBefore);
        std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
        ASSERT_TRUE(game);
        PlayDirectly(*game, funds.mCardName);
        EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), funds.mAfter);
        EXPECT_EQ(game->GetTeamMoney(TEAM_AXIS), 2000);
    }
}

namespace
{
    int GiveCard(Game& game, Team team, CardFactory& factory, const std::string& cardName)
    {
        Deck* deck = game.GetPlayer(team)->GetDeck();
        deck->AddCard(factory.CreateCard(cardName));
        return deck->GetCardCount() - 1;
    }
}

// Played through the command, the new units are announced before the card,
// in the order of their tiles, and the card is then in play.
TEST_F(CardTablesTest, ReinforcementsPlayedByCommandAnnounceTheirUnitsFirst)
{
    CardBoard board;
    std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    const int index = GiveCard(*game, TEAM_ALLIES, *mFactory, "Reinforcements");

    const std::vector<std::string> expected = {"UnitCreated 16", "UnitCreated 17", "CardPlayed 0"};
    EXPECT_EQ(Apply(*game, log, GameCommand::PlayCard(index)), expected);
    EXPECT_EQ(game->GetPlayer(TEAM_ALLIES)->GetDeck()->GetCardState(index), Deck::CARD_STATE_IN_PLAY);
    ASSERT_NE(game->GetUnit(0, 0), nullptr);
    EXPECT_EQ(game->GetUnit(0, 0)->GetUnitId(), 16);
    ASSERT_NE(game->GetUnit(2, 0), nullptr);
    EXPECT_EQ(game->GetUnit(2, 0)->GetUnitId(), 17);
    EXPECT_EQ(game->GetUnit(2, 0)->GetUnitType(), UNIT_TYPE_INFANTRY);
    EXPECT_EQ(game->GetUnit(2, 0)->GetTeam(), TEAM_ALLIES);
}

// The match's own fog grids follow the card: lifted at once when it is
// played, back at the owner's next turn set-up.
TEST_F(CardTablesTest, LiftFogPlayedByCommandLiftsTheFogUntilTheOwnersNextTurn)
{
    CardBoard board;
    std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    const int index = GiveCard(*game, TEAM_ALLIES, *mFactory, "Lift Fog");
    const int axisTankX = 5;
    const int axisTankY = 8;
    ASSERT_TRUE(game->IsInFogOfWar(axisTankX, axisTankY, TEAM_ALLIES));

    EXPECT_EQ(Apply(*game, log, GameCommand::PlayCard(index)), std::vector<std::string>{"CardPlayed 0"});
    EXPECT_FALSE(game->IsInFogOfWar(axisTankX, axisTankY, TEAM_ALLIES));
    // The axis's fog is not the allies' to lift.
    EXPECT_TRUE(game->IsInFogOfWar(1, 1, TEAM_AXIS));

    Apply(*game, log, GameCommand::EndTurn());
    EXPECT_FALSE(game->IsInFogOfWar(axisTankX, axisTankY, TEAM_ALLIES));
    Apply(*game, log, GameCommand::EndTurn());
    ASSERT_EQ(game->GetCurrentTeam(), TEAM_ALLIES);
    EXPECT_TRUE(game->IsInFogOfWar(axisTankX, axisTankY, TEAM_ALLIES));
    EXPECT_FALSE(game->GetPlayer(TEAM_ALLIES)->GetDisableFogOfWar());
}

// One card at a time: a second card waits until the first is withdrawn,
// and then it can be played.
TEST_F(CardTablesTest, SecondCardByCommandWaitsForTheFirstToBeWithdrawn)
{
    CardBoard board;
    std::unique_ptr<Game> game = board.GetBuilder().Load("battle/versus.mis");
    ASSERT_TRUE(game);
    GameEventLog log(*game);
    Settle(*game, log);
    const int funds = GiveCard(*game, TEAM_ALLIES, *mFactory, "Funds ($5,000)");
    const int moreFunds = GiveCard(*game, TEAM_ALLIES, *mFactory, "Funds ($10,000)");

    Apply(*game, log, GameCommand::PlayCard(funds));
    EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), 6000);
    EXPECT_TRUE(Apply(*game, log, GameCommand::PlayCard(moreFunds)).empty());
    EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), 6000);

    Apply(*game, log, GameCommand::EndTurn());
    Apply(*game, log, GameCommand::EndTurn());
    // 6000 and the income of two cities.
    ASSERT_EQ(game->GetTeamMoney(TEAM_ALLIES), 8000);
    EXPECT_EQ(Apply(*game, log, GameCommand::PlayCard(moreFunds)), std::vector<std::string>{"CardPlayed 1"});
    EXPECT_EQ(game->GetTeamMoney(TEAM_ALLIES), 18000);
}
