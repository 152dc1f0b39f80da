/*
 * Stamps the moments engagement starts and ends, and turns the stamps into elapsed times.
 */
#include "entity/ZKPerceptionInfo.h"

#include "core/math/IZKUTimekeeper.h"

namespace
{
float const kNoTrust = 0.0f;
}

// Trust is kept as a pointer, so the caller's float must outlive this object.
ZKPerceptionInfo::ZKPerceptionInfo(ZKEntityHandle const& perceived, float const* trustValue,
                                   IZKUTimekeeper const& clock)
    : object(perceived), trust(trustValue != nullptr ? trustValue : &kNoTrust), mClock(clock)
{
}

void ZKPerceptionInfo::setEngagedByMe(bool engaged)
{
    // Repeating the current state must not restart its time.
    if (engaged == engagedByMe)
    {
        return;
    }
    engagedByMe = engaged;
    (engaged ? engagedTime : disengagedTime) = mClock.getTimeSinceStartup();
}

float ZKPerceptionInfo::getTimeSinceEngaged() const
{
    return since(engagedTime);
}

float ZKPerceptionInfo::getTimeSinceDisengaged() const
{
    return since(disengagedTime);
}

float ZKPerceptionInfo::since(float stamp) const
{
    // A stamp of 4 read at time 10 gives 6; an unset stamp of 0 gives -1.
    return stamp > 0.0f ? mClock.getTimeSinceStartup() - stamp : -1.0f;
}
