#pragma once

#include <cstdint>

// The ranges of the numbers a match keeps that grow in play or come from
// outside. Save games, the network start and content files may hold any
// int; each reader refuses a number beyond its range, and the match's own
// sums stop at the same ends, so that every match a real game can reach
// stays inside and every save it writes loads again. Each range is far
// beyond what a real match meets, and far enough below the ends of int that
// no sum or product it feeds can overflow.
namespace MatchBounds
{
    // A city earns 1,000 a turn: a thousand cities would need a thousand
    // turns to earn this. Income adds at most 128 × 128 cities a turn, so a
    // team's money plus anything it earns at once stays below 1.1e9.
    const int MAX_MONEY = 1000000000;

    // Turns number from 1; a match of a thousand turns is already
    // unheard of. The turn limit, the statistics' elapsed turns and the
    // turns for the most speed stars share the range, so the sums of the
    // turn banner and of the stars (3 × turns / 2) stay small.
    const int MAX_TURN = 1000000;
    // The last turn a limit may name: time is up once a turn beyond the
    // limit starts, and the count must still be able to get there. A limit
    // of 0 or below means none.
    const int MAX_TURN_LIMIT = MAX_TURN - 1;

    // Units destroyed by one team: the stars multiply the count by 100.
    const int MAX_KILLS = 1000000;
    // The summed prices of the units a team destroyed (at most 50,000 each,
    // game_tables.cpp): only compared with 0.
    const int MAX_DAMAGE_DONE = 1000000000;
    // Kills per loss, in percent, for the most technique stars: compared
    // with kills × 100 / losses, which stays below MAX_KILLS × 100.
    const int MAX_TECHNIQUE_RATIO = MAX_KILLS * 100;

    // A gun without an ammunition limit still counts its shots down from
    // its table value; a real match fires far fewer, and the count stops
    // here so that two merged counts stay far from the end of int.
    const int MIN_AMMO_COUNT = -1000000;

    // Cards in one player's deck: the campaign's largest deck holds eight,
    // a versus deck none.
    const int MAX_DECK_CARDS = 256;

    // Every unit made gets the next id, and ids are never reused: a
    // thousand new units in every turn of the longest match stay below
    // this. A match whose counter has reached it makes no more units, so
    // that what it saves still loads.
    const int MAX_NEXT_UNIT_ID = 1000000000;

    bool IsWithin(int value, int minimum, int maximum);

    // A count after a change, stopped at the ends of its range, so that
    // whatever a match plays to can be stored and read back.
    int AddWithin(int value, int64_t amount, int minimum, int maximum);

    // The money after a change, as both computers of a network match keep
    // it: it never drops below 0 and stops at MAX_MONEY.
    int AddMoney(int money, int64_t amount);
}
