#pragma once
#include "entity/IZKHeadlookInfo.h"

// The head-look blackboard of one animal. It does not own its targets.
class ZKHeadlookInfo final : public IZKHeadlookInfo
{
public:
    bool isAmbientTargetMoving() const override { return mAmbientTargetMoving; }
    void setAmbientTargetMoving(bool moving) override { mAmbientTargetMoving = moving; }
    IZKEntity const* getTarget() const override { return mpTarget; }
    IZKEntity const* getAmbientTarget() const override { return mpAmbientTarget; }
    bool getTargetChanged() const override { return mTargetChanged; }
    bool isPostGenerateEnabled() const override { return mPostGenerateEnabled; }
    void setPostGenerateEnabled(bool enabled) override { mPostGenerateEnabled = enabled; }
    float getPostGenerateBlendWeight() const override { return mPostGenerateBlendWeight; }
    void setPostGenerateBlendWeight(float weight) override { mPostGenerateBlendWeight = weight; }
    float getBaseSpeed() const override { return mBaseSpeed; }
    void setBaseSpeed(float speed) override { mBaseSpeed = speed; }
    void update() override { mTargetChanged = false; }
    void setTarget(ZKEntityHandle target) override;
    void setAmbientTarget(IZKEntity const* target) override { mpAmbientTarget = target; }

private:
    IZKEntity const* mpTarget = nullptr;
    IZKEntity const* mpAmbientTarget = nullptr;
    bool mTargetChanged = true;
    bool mAmbientTargetMoving = false;
    bool mPostGenerateEnabled = false;
    float mPostGenerateBlendWeight = 1.0f;
    float mBaseSpeed = 6.0f;
};
