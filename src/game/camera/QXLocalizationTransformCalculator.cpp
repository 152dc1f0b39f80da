/*
 * Blends an anchor frame between two endpoints and keeps its inverse for getCurrent. init stores
 * both endpoints, which update then blends by share. setFixed stores a single inverse and clears
 * mValid, so later updates change nothing.
 */
#include "game/camera/QXLocalizationTransformCalculator.h"

#include <numbers>

void QXLocalizationTransformCalculator::init(ZKUTransform const& start, ZKUTransform const& final)
{
    mCurrent = start;
    mCurrent.invert();
    mFinalInverse = final;
    mFinalInverse.invert();
    mStartPosition = start.getTranslation();
    mFinalPosition = final.getTranslation();
    mStartYaw = start.getAxisForwardYaw();
    mFinalYaw = final.getAxisForwardYaw();
    constexpr float kPi = std::numbers::pi_v<float>;
    // With start yaw 3.0 and final yaw -3.0, the second loop lifts the final yaw to about 3.283,
    // so the blend turns by 0.283 instead of 6.
    while (mFinalYaw - mStartYaw > kPi)
    {
        mFinalYaw -= 2.0f * kPi;
    }
    while (mStartYaw - mFinalYaw > kPi)
    {
        mFinalYaw += 2.0f * kPi;
    }
    mValid = true;
}

void QXLocalizationTransformCalculator::setFixed(ZKUTransform const& anchor)
{
    mCurrent = anchor;
    mCurrent.invert();
    mValid = false;
}

void QXLocalizationTransformCalculator::update(float x)
{
    if (!mValid)
    {
        return;
    }
    if (x >= 1.0f)
    {
        mCurrent = mFinalInverse;
        return;
    }
    ZKUTransform anchor;
    anchor.set((1.0f - x) * mStartYaw + x * mFinalYaw, ZKUVector3(0.0f, 1.0f, 0.0f));
    anchor.setTranslation(mStartPosition + (mFinalPosition - mStartPosition) * x);
    anchor.invert();
    mCurrent = anchor;
}
