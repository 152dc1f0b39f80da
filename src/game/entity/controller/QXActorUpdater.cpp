/*
 * Advances one actor by a frame, passing its transform from physics through the behaviour and
 * sub-controllers and back to physics. The frame's delta is read once, so the behaviour's update
 * and generate steps work with the same time. The entity is reached through a handle, and a frame
 * in which it no longer resolves does nothing.
 */
#include "game/entity/controller/QXActorUpdater.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUTransform.h"
#include "entity/IZKEntity.h"
#include "physics/IZKPhysicsComponent.h"

QXActorUpdater::QXActorUpdater(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle const& entity,
                               ZKURefCountedPtr<IZKBehaviorComponent> behaviour,
                               ZKURefCountedPtr<IZKPhysicsComponent> physics, bool const* physicsDisabled,
                               QXSubControllers::List subControllers, ZKUTimekeeper const& timekeeper)
    : ZKController(handler, id), mEntity(entity), mBehaviour(std::move(behaviour)), mPhysics(std::move(physics)),
      mPhysicsDisabled(physicsDisabled), mSubControllers(std::move(subControllers)), mTimekeeper(timekeeper)
{
}

QXActorUpdater::~QXActorUpdater()
{
    QXSubControllers::destroy(mSubControllers);
}

void QXActorUpdater::update()
{
    IZKEntity* const entity = mEntity.operator->();
    if (entity == nullptr)
    {
        return;
    }
    if (mPhysics)
    {
        mPhysics->syncFromPhysics();
    }
    float const deltaSeconds = mTimekeeper.getFrameDeltaInSeconds();
    mBehaviour->update(deltaSeconds);
    updateSubcontrollers();
    // The transform is read after the sub-controllers have run, so a move they made is the
    // starting point for the root motion.
    updateTransform(deltaSeconds, entity->getWorldTransform());
}

void QXActorUpdater::updateSubcontrollers()
{
    QXSubControllers::update(mSubControllers);
}

void QXActorUpdater::updateTransform(float deltaSeconds, ZKUTransform const& transform)
{
    IZKEntity* const entity = mEntity.operator->();
    ZKUTransform moved = transform;
    mBehaviour->generate(deltaSeconds, moved);
    entity->setWorldTransform(moved, true);
    if (mPhysics)
    {
        // The flag is read through its pointer every frame; a null pointer counts as physics
        // enabled.
        if (mPhysicsDisabled != nullptr && *mPhysicsDisabled)
        {
            mPhysics->syncIntoPhysics();
        }
        else
        {
            mPhysics->update(deltaSeconds, entity->getWorldTransform(), entity->getWorldTransform(), mBehaviour.get());
        }
    }
    // Runs last, once the entity has its new transform and physics has been stepped or placed.
    entity->updateQueryShapeTransform();
}
