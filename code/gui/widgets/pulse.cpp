/*
 * Scales the clock's absolute sine from 0..1 into 0.8..1.0.
 */
#include "gui/widgets/pulse.h"

#include "utils/math.h"
#include "utils/program_clock.h"

float PulseFactor()
{
    const float t = static_cast<float>(ProgramClock::GetTicks());
    return Abs<float>(Sin(t / 200.0f)) * 0.2f + 0.8f;
}
