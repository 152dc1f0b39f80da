#pragma once
// While it lives, the console clock moves only at the turns of the system pump, by the step each
// time: a test that does not pump sees it stand still, so what follows the clock (animated
// textures, timekeepers) shows the same moment however long loading took.
#include "console/OS.h"

class SteppedClock
{
public:
    explicit SteppedClock(u32 milliseconds) { OSStandInSetClockStep(milliseconds); }
    ~SteppedClock() { OSStandInSetClockStep(0); }
    SteppedClock(SteppedClock const&) = delete;
    SteppedClock& operator=(SteppedClock const&) = delete;
};
