/*
 * Measures the milliseconds between start and stop and formats them as one report line. A timer
 * started without startNow keeps its earlier start time.
 */
#include "sound/ZKSoundTimer.h"

#include "core/platform/SAL.h"

#include <cstdio>

namespace
{
unsigned int ZKSoundTimerNow()
{
    SAL const* const sal = SAL::getInstance();
    return sal != nullptr ? sal->getCurrentTime() : 0;
}
} // namespace

void ZKSoundTimer::start(ZKString const& label, bool startNow)
{
    mLabel = label;
    if (startNow)
    {
        mStartTime = ZKSoundTimerNow();
    }
}

std::string ZKSoundTimer::stop()
{
    // For 2500 ms the line reads "[MS = 2500] [SECONDS = 2.500000]".
    unsigned int const elapsed = ZKSoundTimerNow() - mStartTime;
    char line[kLineCapacity];
    std::snprintf(line, sizeof(line), "%s [MS = %d] [SECONDS = %f]\n", mLabel.c_str(), static_cast<int>(elapsed),
                  elapsed / 1000.0);
    return line;
}
