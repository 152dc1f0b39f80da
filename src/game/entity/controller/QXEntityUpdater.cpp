/*
 * Runs an entity's sub-controllers between reading its state from physics and writing it back. A
 * fixed entity gets one such pass and is then left alone.
 */
#include "game/entity/controller/QXEntityUpdater.h"

#include "physics/IZKPhysicsComponent.h"

QXEntityUpdater::QXEntityUpdater(IZKUMessageHandler& handler, unsigned int id, ZKEntityHandle const& entity,
                                 QXSubControllers::List subControllers, bool const* physicsDisabled,
                                 eMotionType const* motionType, ZKURefCountedPtr<IZKPhysicsComponent> physics)
    : ZKController(handler, id), mEntity(entity), mSubControllers(std::move(subControllers)),
      mPhysicsDisabled(physicsDisabled), mMotionType(motionType)
{
    // A fixed entity keeps no physics component, so its single pass skips both syncs.
    if (!isFixed())
    {
        mPhysics = std::move(physics);
    }
}

QXEntityUpdater::~QXEntityUpdater()
{
    QXSubControllers::destroy(mSubControllers);
}

void QXEntityUpdater::update()
{
    if (isFixed() && mUpdatedOnce)
    {
        return;
    }
    // While physics is disabled the bodies aren't read, but they are still written below, so they
    // follow the entity.
    if (mPhysics && !(mPhysicsDisabled != nullptr && *mPhysicsDisabled))
    {
        mPhysics->syncFromPhysics();
    }
    QXSubControllers::update(mSubControllers);
    if (mPhysics)
    {
        mPhysics->syncIntoPhysics();
    }
    mUpdatedOnce = true;
}
