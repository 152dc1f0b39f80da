/*
 * Sets the target, raising the changed flag if the resolved entity differs from the current one.
 */
#include "entity/ZKHeadlookInfo.h"

void ZKHeadlookInfo::setTarget(ZKEntityHandle target)
{
    IZKEntity const* const resolved = target.isValid() ? target.getConst() : nullptr;
    if (resolved != getTarget())
    {
        mTargetChanged = true;
    }
    mTarget = resolved != nullptr ? target : ZKEntityHandle::Null;
}
