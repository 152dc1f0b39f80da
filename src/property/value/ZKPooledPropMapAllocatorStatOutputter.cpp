/*
 * Formats the pool figures as one line and sends it to the system layer, or does nothing when
 * there is no system layer instance.
 */
#include "property/value/ZKPooledPropMapAllocatorStatOutputter.h"

#include "core/platform/SAL.h"

#include <cstdio>

void ZKPooledPropMapAllocatorStatOutputter::outputPoolStats(int inUse, int highWaterMark, int capacity) const
{
    SAL const* const sal = SAL::getInstance();
    if (sal == nullptr)
    {
        return;
    }
    // The fixed text takes 49 characters and three 32-bit ints at most 11 each, so 83 bytes with
    // the terminator fit.
    char line[128];
    std::snprintf(line, sizeof(line), "Property-map pool: %d in use, at most %d at once, of %d", inUse,
                  highWaterMark, capacity);
    sal->outputDebugString(line);
}
