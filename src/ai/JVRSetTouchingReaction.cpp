#include "ai/JVRSetTouchingReaction.h"

void JVRSetTouchingReaction::execute()
{
    if (!mInfo)
    {
        return;
    }
    if (mEnable != ZKBooleanEnum::kNoChange)
    {
        mInfo->setEnabled(mEnable == ZKBooleanEnum::kTrue);
    }
    mInfo->setEventPrefixStartTouch(mStart);
    mInfo->setEventPrefixStopTouch(mStop);
    mInfo->setFirstTimeEvent(mFirstTime);
}
