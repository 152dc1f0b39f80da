#include "ai/JVRSetMovementInfo.h"

void JVRSetMovementInfo::execute()
{
    if (!mInfo)
    {
        return;
    }
    mInfo->setMoveTargetType(mMoveTarget);
    mInfo->setAlignmentTargetType(mAlignTarget);
    if (mMode != ZKMovementModeTypes::kKeepCurrentMovementMode)
    {
        mInfo->setMoveMode(mMode);
    }
}
