/*
 * Runs a squash cycle as a small state machine: an amount that rises and falls, and a sign that
 * tells which way it is going. While the cycle runs, each frame turns the world direction into the
 * mesh's frame and writes a matrix that shortens the mesh along it and widens it across. Back at
 * zero, the state resets and waits for the next modification.
 */
#include "game/entity/QXMeshTransformModifierSquisher.h"

#include "core/math/FloatEqual.h"
#include "core/math/IZKUTimekeeper.h"
#include "core/math/ZKUVector3.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

namespace
{
constexpr eAllocBucket kSquisherBucket = static_cast<eAllocBucket>(13);
} // namespace

QXMeshTransformModifierSquisher::QXMeshTransformModifierSquisher(IZKUTimekeeper const& time) : mTime(time) {}

void QXMeshTransformModifierSquisher::reset()
{
    mSquish = 0.0f;
    mSquishSign = 1.0f;
    getModificationTransform().makeIdentity();
}

void QXMeshTransformModifierSquisher::setModificationParameters(IZKPropertyMap const& parameters)
{
    // A missing parameter keeps the value already held.
    mMaxAmplitude = parameters.getFloat(kMaxAmplitudeToken, mMaxAmplitude);
    mSpeed = parameters.getFloat(kSpeedToken, mSpeed);
}

void QXMeshTransformModifierSquisher::registerWithMeshModifierManager(IZKEntity& entity,
                                                                      IZKRMeshTransformModifierManager& manager)
{
    ZKRMeshTransformModifier::registerWithMeshModifierManager(entity, manager);
    // The address is kept, not a copy, so each update sees the entity's current transform; the
    // entity must outlive its use here.
    mpWorldTransform = &entity.getWorldTransform();
}

void QXMeshTransformModifierSquisher::updateTransformModification(float amount, ZKUVector3 const& direction)
{
    // Both must be small to stay at rest: a squash under way runs to its end even after the amount
    // drops to zero. With the defaults that is 0.6 / 5 = 0.12 s in and as long back.
    if (mSquish <= kEpsilon && amount <= kEpsilon)
    {
        return;
    }
    mSquish += mSpeed * mSquishSign * mTime.getFrameDeltaInSeconds();
    if (mSquish >= mMaxAmplitude)
    {
        mSquish = mMaxAmplitude;
        mSquishSign = -1.0f;
    }
    if (mSquish <= kEpsilon)
    {
        reset();
        return;
    }
    // An unregistered squisher takes the direction as already in the mesh's frame. The translation
    // is cleared because a direction depends on orientation, not on place.
    ZKUTransform toMesh = mpWorldTransform != nullptr ? *mpWorldTransform : ZKUTransform::identity();
    toMesh.setTranslation(ZKUVector3(0.0f, 0.0f, 0.0f));
    toMesh.invert();
    ZKUVector3 const along = toMesh.transformDirection(direction);
    ZKUTransform& squash = getModificationTransform();
    float const k = 1.0f - mSquish;
    squash.makeIdentity();
    // A full squash would divide by zero below, so the mesh is left at the identity for that
    // frame.
    if (std::fabs(k) <= kEpsilon)
    {
        return;
    }
    // Volume kept: the squashed axis by k, the two across it by w, with k w^2 = 1.
    float const w = std::sqrt(1.0f / k);
    // The helper axis must not lie near the squash direction, or the cross product would shrink
    // toward zero. Hence X when the direction is within 0.2 of Z, and Z otherwise.
    ZKUVector3 const side =
        std::fabs(std::fabs(along.z) - 1.0f) <= 0.2f ? ZKUVector3(1.0f, 0.0f, 0.0f) : ZKUVector3(0.0f, 0.0f, 1.0f);
    ZKUVector3 const p = along.cross(side);
    ZKUVector3 const q = along.cross(p);
    squash.setCol(0, p * w);
    squash.setCol(1, along * k);
    squash.setCol(2, q * w);
}

IZKRMeshTransformModifier* QXMeshTransformModifierSquisher::clone() const
{
    // Takes over the timekeeper alone; the copy starts with default parameters and no entity.
    return new (kSquisherBucket) QXMeshTransformModifierSquisher(mTime);
}
