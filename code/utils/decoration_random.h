#pragma once

// The screens' own generator, for everything that is drawn only for looks:
// tile variations, idle animation phases, the menu backdrop, the splash
// screen's stars, the campaign flags. It never touches the match's shared
// generator (utils/math.h), whose draws both computers of a network match
// must make in step; a backdrop that keeps drawing while a match is set up
// would otherwise put them apart.
//
// It starts from the clock on its first use; tests seed it to replay a
// picture.
void SeedDecorationRandom(unsigned int seed);

// A value in [0, 2^31 - 1].
int DecorationRandom();

// An int in [min, max], both ends included. Requires max >= min.
int DecorationRandomBetween(int min, int max);

// A float in [min, max].
float DecorationRandomFloat(float min, float max);
