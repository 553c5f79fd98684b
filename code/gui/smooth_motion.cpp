/*
 * A one-shot flag: Report sets it and Take returns it and clears it, so each report is seen by one
 * Take only.
 */
#include "gui/smooth_motion.h"

namespace
{
    bool gReported = false;
}

namespace SmoothMotion
{
    void Report()
    {
        gReported = true;
    }

    bool Take()
    {
        const bool reported = gReported;
        gReported = false;
        return reported;
    }
}
