#pragma once
// While it lives, the console clock moves only at the turns of the system pump, by the step each
// time: a test that does not pump sees it stand still, so what follows the clock (animated
// textures, timekeepers) shows the same moment however long loading took. It starts at the fixed
// date of a replay, so what the game takes from the clock at start (its random seed) repeats.
#include "console/OS.h"

class SteppedClock
{
public:
    explicit SteppedClock(u32 milliseconds) { OSStandInStartReplayClock(milliseconds); }
    ~SteppedClock() { OSStandInSetClockStep(0); }
    SteppedClock(SteppedClock const&) = delete;
    SteppedClock& operator=(SteppedClock const&) = delete;
};
