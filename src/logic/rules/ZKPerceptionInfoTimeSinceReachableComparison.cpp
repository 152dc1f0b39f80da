/*
 * Advances or clears the test's own counter and hands it to the base class as the value to test.
 */
#include "logic/rules/ZKPerceptionInfoTimeSinceReachableComparison.h"

#include "core/math/IZKUTimekeeper.h"
#include "entity/ZKPerceptionInfo.h"

bool ZKPerceptionInfoTimeSinceReachableComparison::read(ZKPerceptionInfo const* record, float& value)
{
    if (record == nullptr)
    {
        // Leaves the count untouched, so an empty slot neither adds to it nor clears it.
        return false;
    }
    // Two unreachable checks with frame times of 0.02 and 0.03 count to 0.05; a reachable one then
    // returns it to 0.
    mUnreachableTime = record->reachable ? 0.0f : mUnreachableTime + mTimekeeper.getFrameDeltaInSeconds();
    value = mUnreachableTime;
    return true;
}
