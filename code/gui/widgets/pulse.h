#pragma once

// The brightness of pulsing texts: between 0.8 and 1.0, one pulse every
// 200 * pi ms of the program's clock, so that all of them pulse in step.
float PulseFactor();
