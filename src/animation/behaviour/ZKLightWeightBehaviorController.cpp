/*
 * Gives an animated prop an optional fixed collision body and otherwise takes no part in the
 * simulation. The constructor reads the entity's behaviour component and placement, and the body
 * is built from that placement; the destructor takes it out again. Because the placement is read
 * once, the body does not follow an entity that moves later. The physics world is held by
 * reference and must outlive this object.
 */
#include "animation/behaviour/ZKLightWeightBehaviorController.h"

#include "animation/IZKBehaviorComponent.h"
#include "entity/IZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "property/keys/ZKPropKeys.h"

ZKLightWeightBehaviorController::ZKLightWeightBehaviorController(IZKUMessageHandler& handler,
                                                                 ZKEntityHandle const& entity,
                                                                 IZKEntityMgr const& entities,
                                                                 IZKHavokPhysicsWorld& world, eControllerType type,
                                                                 hkpShape const* shape,
                                                                 ZKUTransform const& localTransform)
    : ZKHavokEntityPhysicsData(type, entity), ZKUListener(handler), mWorld(world), mEntities(entities)
{
    if (IZKEntity const* const target = entity.getConst())
    {
        auto const* held = target->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
        // A plain pointer is taken out of the entity's counted one, without a reference of its
        // own, so it stays valid just as long as something else keeps the component alive.
        mpBehavior = held != nullptr ? held->get() : nullptr;
        mInitialTransform = target->getWorldTransform();
    }
    // Has to come after the entity block, since the body's position uses mInitialTransform.
    if (shape != nullptr)
    {
        processAnimatedObjectForAnimalCollisionBody(*shape, localTransform);
    }
}

ZKLightWeightBehaviorController::~ZKLightWeightBehaviorController()
{
    if (mpCollisionBody != nullptr)
    {
        // The body leaves the world first and loses this object's reference second; the other
        // order could destroy it while the world still lists it.
        mWorld.removePhysicsEntity(mpCollisionBody);
        mpCollisionBody->removeReference();
    }
}

void ZKLightWeightBehaviorController::processAnimatedObjectForAnimalCollisionBody(hkpShape const& shape,
                                                                               ZKUTransform const& localTransform)
{
    hkTransform const local = ZKHavokUtil::toKit(localTransform);
    hkpRigidBodyCinfo info;
    info.m_shape = &shape;
    info.m_rotation = ZKHavokUtil::rotationOf(local);
    // Translations are simply added: a local (1, 0, 0) on an entity at (10, 0, 5) gives (11, 0,
    // 5), however the entity is turned.
    info.m_position = ZKHavokUtil::toKit(localTransform.getTranslation() + mInitialTransform.getTranslation());
    info.m_motionType = hkpMotion::MOTION_FIXED;
    info.m_collisionFilterInfo = kCollisionFilterInfo;
    // The new body starts with one reference, which belongs to this controller and is given back
    // in the destructor.
    auto* const body = new hkpRigidBody(info);
    body->activate();
    // The controller keeps its own reference until the body leaves the world.
    mWorld.addPhysicsEntity(body);
    mpCollisionBody = body;
}
