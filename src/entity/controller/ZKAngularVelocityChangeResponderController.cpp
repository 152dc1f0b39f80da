/*
 * Compares the spin axis of each frame with the last one recorded and runs the owned updaters when
 * they differ enough.
 */
#include "entity/controller/ZKAngularVelocityChangeResponderController.h"

#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUpdateable.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

ZKAngularVelocityChangeResponderController::ZKAngularVelocityChangeResponderController(
    IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle& entity, Updaters const& updaters,
    float minChange)
    : ZKController(handler, id), mUpdaters(updaters), mThreshold(minChange * minChange)
{
    if (IZKEntity const* const self = entity.getConst())
    {
        mPhysics = IZKPhysicsComponent::of(*self);
    }
}

ZKAngularVelocityChangeResponderController::~ZKAngularVelocityChangeResponderController()
{
    for (IZKUpdateable* updater : mUpdaters)
    {
        delete updater;
    }
}

void ZKAngularVelocityChangeResponderController::update()
{
    if (!mPhysics)
    {
        return;
    }
    ZKUVector3 v;
    mPhysics->getAngularVelocity(v);
    // A zero vector has no direction to normalize or compare.
    if (v == ZKUVector3())
    {
        return;
    }
    v.normalize();
    // For unit vectors the dot product is the cosine of the turn. A minimum change of 0.5 gives a
    // threshold of 0.25: a turn of 80° (0.17) runs the updaters, one of 60° (0.5) does not.
    if (v.dot(mLastDirection) < mThreshold)
    {
        for (IZKUpdateable* updater : mUpdaters)
        {
            updater->update();
        }
    }
    mLastDirection = v;
}
