#pragma once

class Game;

// What mission 1 teaches about the "Poison Gas" card, as a rule the test
// player follows: play it in the allies' turn once an enemy foot soldier
// stands next to one of their units, so that the attacks on it go
// unanswered. Adds the play command and gives true when it does.
bool PlayPoisonGasWhenDue(Game& game);
