#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKTouchReactionInfo.h"
#include "logic/rules/IZKAction.h"

#include "property/keys/ZKBooleanEnum.h"
#include <utility>

// "SetTouchingReaction": switches the animal's touch reactions (NoChange leaves them) and always
// names their three events, empty names included. Without a record it does nothing.
class JVRSetTouchingReaction final : public IZKAction
{
public:
    JVRSetTouchingReaction(ZKURefCountedPtr<IZKTouchReactionInfo> info, ZKBooleanEnum::eBooleanEnum enable,
                           ZKStringToken start, ZKStringToken stop, ZKStringToken firstTime)
        : mInfo(std::move(info)), mEnable(enable), mStart(start), mStop(stop), mFirstTime(firstTime)
    {
    }

    void execute() override;

private:
    ZKURefCountedPtr<IZKTouchReactionInfo> mInfo;
    ZKBooleanEnum::eBooleanEnum mEnable;
    ZKStringToken mStart;
    ZKStringToken mStop;
    ZKStringToken mFirstTime;
};
