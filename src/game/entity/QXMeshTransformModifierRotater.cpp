/*
 * Adds up an angle frame by frame and rebuilds the mesh's rotation from it about a chosen axis.
 * The speed is either given at construction and then fixed, or random and drawn again whenever
 * parameters are set.
 */
#include "game/entity/QXMeshTransformModifierRotater.h"

#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKURandom.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
constexpr eAllocBucket kRotaterBucket = static_cast<eAllocBucket>(13);
} // namespace

QXMeshTransformModifierRotater::QXMeshTransformModifierRotater(IZKUTimekeeper const& time, float const* speed)
    : mTime(time), mSpeed(speed != nullptr ? *speed : ZKURandom().getRandomFloat(0.0f, 0.125f)),
      mRandomSpeed(speed == nullptr)
{
}

void QXMeshTransformModifierRotater::setModificationParameters(IZKPropertyMap const& parameters)
{
    if (mRandomSpeed)
    {
        // The default range spans zero, so a redrawn speed may turn the mesh either way, unlike
        // the first draw.
        mSpeed = ZKURandom().getRandomFloat(parameters.getFloat(kMinSpeedToken, -0.125f),
                                            parameters.getFloat(kMaxSpeedToken, 0.125f));
    }
    ZKUVector3 const* const axis = parameters.getPropertyPointerConst<ZKUVector3>(kAxisToken);
    mAxis = axis != nullptr ? *axis : ZKUVector3(0.0f, 1.0f, 0.0f);
}

void QXMeshTransformModifierRotater::updateTransformModification(float, ZKUVector3 const&)
{
    // At 0.125 radians a second, a frame of 0.04 s adds 0.005 radians.
    mAngle += mSpeed * mTime.getFrameDeltaInSeconds();
    getModificationTransform().set(mAngle, mAxis);
}

IZKRMeshTransformModifier* QXMeshTransformModifierRotater::clone() const
{
    // A random rotater's copy draws its own speed. Axis and angle are not carried over.
    return new (kRotaterBucket) QXMeshTransformModifierRotater(mTime, mRandomSpeed ? nullptr : &mSpeed);
}
