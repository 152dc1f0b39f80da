#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "entity/IZKMovementInfo.h"
#include "logic/rules/IZKAction.h"

#include <utility>

// "SetMovementInfo": points the animal's movement record at its move and alignment slots and sets
// its mode (KeepCurrentMovementMode leaves the mode). Without a record it does nothing.
class JVRSetMovementInfo final : public IZKAction
{
public:
    JVRSetMovementInfo(ZKURefCountedPtr<IZKMovementInfo> info, ePerceptionInfoTypes moveTarget,
                       ePerceptionInfoTypes alignTarget, ZKMovementModeTypes::eMovementModes mode)
        : mInfo(std::move(info)), mMoveTarget(moveTarget), mAlignTarget(alignTarget), mMode(mode)
    {
    }

    void execute() override;

private:
    ZKURefCountedPtr<IZKMovementInfo> mInfo;
    ePerceptionInfoTypes mMoveTarget;
    ePerceptionInfoTypes mAlignTarget;
    ZKMovementModeTypes::eMovementModes mMode;
};
