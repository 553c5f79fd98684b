#pragma once

#include "support/match_builder.h"

#include "game/game.h"
#include "game/map.h"
#include "game/unit.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The board of the command tests, with the shipped unit tables.
namespace CommandBoard
{
    typedef std::vector<std::string> Lines;

    typedef std::function<void(Game&)> Sender;

    // The board (10 x 8; ids in order of creation), allies to move:
    //   0 A  allied infantry (2,3), health 7    1 B  allied infantry (2,4), health 6
    //   2 L  allied infantry (1,3)              3 TR allied truck (1,4), carrying 4 C
    //   5 TR2 allied truck (0,5), health 5, empty
    //   6 TK allied tank (5,2)                  7 E  axis infantry (6,2)
    //   8 AT axis truck (5,3), carrying 9 AC    10 ZP allied zeppelin (6,3), carrying
    //   11 T3 (a truck that itself carries 12 I3) and 13 ZI, allied infantry
    // Around TR: (1,3) L, (2,4) B, (1,5) lake, (0,5) TR2, (0,4) off limits,
    // (0,3) an axis city. Buildings: allied factory (7,2), allied airport
    // (2,6), axis factory (6,6), nobody's factory (8,6). The allies start
    // with 10000 and pay 400 at the first turn start for the truck that TR
    // repairs.
    enum
    {
        A = 0,
        B = 1,
        L = 2,
        TR = 3,
        C = 4,
        TR2 = 5,
        TK = 6,
        E = 7,
        AT = 8,
        AC = 9,
        ZP = 10,
        T3 = 11,
        I3 = 12,
        ZI = 13
    };

    inline std::unique_ptr<Game> StartCommandBoard()
    {
        MatchBuilder board(10, 8);
        Map& map = board.GetMap();
        map.SetTerrainType(0, 3, TERRAIN_TYPE_CITY);
        map.SetOwner(0, 3, TEAM_AXIS);
        map.SetTerrainType(1, 5, TERRAIN_TYPE_LAKE);
        map.SetTerrainType(7, 2, TERRAIN_TYPE_FACTORY);
        map.SetOwner(7, 2, TEAM_ALLIES);
        map.SetTerrainType(2, 6, TERRAIN_TYPE_AIRPORT);
        map.SetOwner(2, 6, TEAM_ALLIES);
        map.SetTerrainType(6, 6, TERRAIN_TYPE_FACTORY);
        map.SetOwner(6, 6, TEAM_AXIS);
        map.SetTerrainType(8, 6, TERRAIN_TYPE_FACTORY);

        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 3);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 2, 4);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_ALLIES, 1, 3);
        board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 1, 4);
        board.AddCargo(UNIT_TYPE_INFANTRY, TR);
        board.AddUnit(UNIT_TYPE_TRUCK, TEAM_ALLIES, 0, 5);
        board.AddUnit(UNIT_TYPE_TANK, TEAM_ALLIES, 5, 2);
        board.AddUnit(UNIT_TYPE_INFANTRY, TEAM_AXIS, 6, 2);
        board.AddUnit(UNIT_TYPE_TRUCK, TEAM_AXIS, 5, 3);
        board.AddCargo(UNIT_TYPE_INFANTRY, AT);
        board.AddUnit(UNIT_TYPE_ZEPPELIN, TEAM_ALLIES, 6, 3);
        // A carrier inside a carrier comes only from a damaged file or the
        // other computer; the match must still keep it from acting.
        board.AddCargo(UNIT_TYPE_TRUCK, ZP);
        board.AddCargo(UNIT_TYPE_INFANTRY, T3);
        board.AddCargo(UNIT_TYPE_INFANTRY, ZP);
        board.GetUnit(A).SetHealth(7);
        board.GetUnit(B).SetHealth(6);
        board.GetUnit(TR2).SetHealth(5);
        board.SetMoney(TEAM_ALLIES, 10000);
        return board.LoadTestMission(Player::TYPE_LOCAL_USER, Player::TYPE_LOCAL_USER);
    }

}
