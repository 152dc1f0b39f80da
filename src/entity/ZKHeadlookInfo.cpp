#include "entity/ZKHeadlookInfo.h"

#include "core/math/ZKEntityHandle.h"

void ZKHeadlookInfo::setTarget(ZKEntityHandle target)
{
    IZKEntity const* const resolved = target.isValid() ? target.getConst() : nullptr;
    if (resolved != mpTarget)
    {
        mTargetChanged = true;
    }
    mpTarget = resolved;
}
