#pragma once
#include "core/math/ZKUVector3.h"

// The modification amount of one entity's meshes over time: an impulse becomes a pending amount
// that drains at a rate chosen so that it lasts at most the maximum time; while it drains the
// amount rises, then it falls back to zero at the same rate. A maximum time of zero passes every
// impulse through for one frame.
class ZKEntityTransformModificationInfo
{
public:
    explicit ZKEntityTransformModificationInfo(float maxTimeSeconds) : mMaxTime(maxTimeSeconds) {}

    // Takes the direction in any case; true when the amount or the pending amount changed, which
    // a smaller impulse than the pending one does not.
    bool setModificationAmount(float amount, ZKUVector3 const& direction);
    // One frame of dt seconds.
    void update(float dt);

    float getAmount() const { return mAmount; }
    float getPendingAmount() const { return mPending; }
    ZKUVector3 getDirection() const { return {mDirX, mDirY, mDirZ}; }
    float getMaxTime() const { return mMaxTime; }
    float getRate() const { return mRate; }

private:
    void calcRate();

    float mAmount = 0.0f;
    float mPending = 0.0f;
    float mDirX = 0.0f;
    float mDirY = 0.0f;
    float mDirZ = 0.0f;
    float mMaxTime;
    // Amount units per second.
    float mRate = 0.0f;
};
