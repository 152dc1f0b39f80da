/*
 * Holds a main target, an ambient target and the blend and speed settings, which are handed back
 * as they were set. setTarget raises the changed flag and update clears it, so a reader must ask
 * getTargetChanged before update runs.
 */
#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUSafeHandledPtr.h"
#include "entity/IZKEntity.h"
#include "entity/IZKHeadlookInfo.h"

// The head-look blackboard of one animal. It holds its targets weakly: a target freed without
// notice reads as none.
class ZKHeadlookInfo final : public IZKHeadlookInfo
{
public:
    bool isAmbientTargetMoving() const override { return mAmbientTargetMoving; }
    void setAmbientTargetMoving(bool moving) override { mAmbientTargetMoving = moving; }
    // Resolved at each call, so the answer can turn null between two calls without any setTarget.
    IZKEntity const* getTarget() const override { return mTarget.getConst(); }
    IZKEntity const* getAmbientTarget() const override { return mAmbientTarget.get(); }
    bool getTargetChanged() const override { return mTargetChanged; }
    bool isPostGenerateEnabled() const override { return mPostGenerateEnabled; }
    void setPostGenerateEnabled(bool enabled) override { mPostGenerateEnabled = enabled; }
    float getPostGenerateBlendWeight() const override { return mPostGenerateBlendWeight; }
    // Stored as given, with no clamping.
    void setPostGenerateBlendWeight(float weight) override { mPostGenerateBlendWeight = weight; }
    float getBaseSpeed() const override { return mBaseSpeed; }
    void setBaseSpeed(float speed) override { mBaseSpeed = speed; }
    void update() override { mTargetChanged = false; }
    void setTarget(ZKEntityHandle target) override;
    // Unlike setTarget, this leaves the changed flag alone.
    void setAmbientTarget(IZKEntity const* target) override { mAmbientTarget = target; }

private:
    ZKEntityHandle mTarget;
    ZKUSafeHandledPtr<IZKEntity const> mAmbientTarget;
    // Starts true, so the first reader sees a change even before a target was set.
    bool mTargetChanged = true;
    bool mAmbientTargetMoving = false;
    bool mPostGenerateEnabled = false;
    float mPostGenerateBlendWeight = 1.0f;
    float mBaseSpeed = 6.0f;
};
