/*
 * Swings a mesh by a sine whose phase runs with time and whose amplitude follows the modification
 * amount. Each update advances the phase, adjusts the amplitude and writes their product as the
 * rotation angle. Once everything is small the wobbler resets and later updates return early,
 * until a new amount wakes it.
 */
#include "game/entity/QXMeshTransformModifierWobbler.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr eAllocBucket kWobblerBucket = static_cast<eAllocBucket>(13);
// Serves both as the limit for coming to rest and as the distance at which the amplitude closes in
// on its target.
constexpr float kWobbleSmall = 0.05f;
} // namespace

// A new wobbler rests unshifted: drawing its shift at load would move the shared random sequence
// for everything loaded after it.
QXMeshTransformModifierWobbler::QXMeshTransformModifierWobbler(IZKUTimekeeper const& time) : mTime(time)
{
    setAtRest(true);
}

void QXMeshTransformModifierWobbler::reset()
{
    mPhase = 0.0f;
    mAmplitude = 0.0f;
    setAtRest(true);
    // A new shift cannot make the mesh jump, since the next swing starts from amplitude zero.
    mPhaseShift = ZKURandom().getRandomFloat(-mMaxPhaseShift, mMaxPhaseShift);
    getModificationTransform().makeIdentity();
}

void QXMeshTransformModifierWobbler::setModificationParameters(IZKPropertyMap const& parameters)
{
    mMaxPhaseShift = parameters.getFloat(kMaxPhaseShiftToken, mMaxPhaseShift);
    mSpeed = parameters.getFloat(kSpeedToken, mSpeed);
    mMaxAmplitude = parameters.getFloat(kMaxAmplitudeToken, mMaxAmplitude);
    // Comes last because the new phase shift is drawn from the range just read. It also cuts short
    // a swing in progress.
    reset();
}

void QXMeshTransformModifierWobbler::updateTransformModification(float amount, ZKUVector3 const&)
{
    if (isAtRest() && amount <= kEpsilon)
    {
        return;
    }
    setAtRest(false);
    mPhase += mSpeed * mTime.getFrameDeltaInSeconds();
    adjustCurrentAmplitude(amount);
    float swing = std::sin(mPhase + mPhaseShift);
    // The angle given up here is at most about 0.05 * 0.05 = 0.0025 radians, so the stop does not
    // show.
    if (std::fabs(amount) <= kWobbleSmall && std::fabs(swing) <= kWobbleSmall && std::fabs(mAmplitude) <= kWobbleSmall)
    {
        swing = 0.0f;
        reset();
    }
    setRotation(swing * mAmplitude);
}

void QXMeshTransformModifierWobbler::adjustCurrentAmplitude(float amount)
{
    float const dt = mTime.getFrameDeltaInSeconds();
    float diff = std::clamp(amount, 0.0f, mMaxAmplitude) - mAmplitude;
    // Far from the target the step is the frame time; near it, the remaining difference itself.
    // With target 0.25 and dt 0.02, amplitude 0 grows to 0.02, while 0.22 lands on 0.25 at once.
    if (std::fabs(diff) > kWobbleSmall)
    {
        diff = diff > 0.0f ? dt : -dt;
    }
    if (diff > 0.0f)
    {
        mAmplitude += diff;
    }
    else
    {
        // Shrinks by a share, not a fixed step: from 0.25 toward 0 with dt 0.02 gives 0.25 * 0.98
        // = 0.245, and the amplitude does not cross zero.
        mAmplitude *= 1.0f + diff;
    }
}

void QXMeshTransformModifierWobbler::setRotation(float angle)
{
    getModificationTransform().set(angle, ZKUVector3(0.0f, 0.0f, 1.0f));
}

IZKRMeshTransformModifier* QXMeshTransformModifierWobbler::clone() const
{
    // The copy has default parameters and is at rest.
    return new (kWobblerBucket) QXMeshTransformModifierWobbler(mTime);
}
