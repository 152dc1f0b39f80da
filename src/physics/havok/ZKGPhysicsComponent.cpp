/*
 * Turns the rigid bodies of one scene into a list of entity physics data objects and passes
 * physics calls on to that list. initializePhysics fills the list, with one skeleton controller or
 * with the plain bodies; while it is empty the loops have nothing to do. Actions are remembered
 * beside the list, so that they can let go of the bodies before these leave the world. The ray
 * test against the entity reads the scene's bodies instead of the list, and so answers without a
 * physics world too.
 */
#include "physics/havok/ZKGPhysicsComponent.h"

#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/string/ZKStringToken.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/IZKWorldRayCast.h"
#include "physics/havok/ZKHavokControllerFactory.h"
#include "physics/havok/ZKHavokEntityAction.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"
#include "physics/havok/ZKShapeRayCast.h"
#include "physkit/hkStepInfo.h"
#include "physkit/hkpRigidBody.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "render/scene/ZKGScene.h"

#include <algorithm>

ZKGPhysicsComponent::ZKGPhysicsComponent(ZKURefCountedPtr<ZKGScene> scene) : mScene(std::move(scene)) {}

// The order matters: the actions let go of the bodies first, then the bodies go, and the data
// objects are deleted last because both earlier steps still call into them. The data objects are
// owned here; the actions are not and are merely forgotten.
ZKGPhysicsComponent::~ZKGPhysicsComponent()
{
    detachActions();
    removeAllPhysicsBodies();
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        delete data;
    }
}

IZKGScenePhysics const* ZKGPhysicsComponent::getScenePhysics() const
{
    return mScene.get();
}

IZKGSceneCameras const* ZKGPhysicsComponent::getSceneCameras() const
{
    return mScene.get();
}

IZKGSceneAnimation* ZKGPhysicsComponent::getSceneAnimation()
{
    return mScene.get();
}

void ZKGPhysicsComponent::createAnimationControllersFromScene(ZKRSkeleton::Controllers& out)
{
    if (mScene)
    {
        mScene->createAnimationControllers(out);
    }
}

// Type and world are stored before the early return, so getControllerType gives the requested type
// even when no body comes of it. Objects are appended and the list is not cleared first, so a
// second call adds to the objects of the first.
void ZKGPhysicsComponent::initializePhysics(IZKUMessageHandler& handler, IZKEntityMgr& entities,
                                            ZKEntityHandle const& entity,
                                            eControllerType controllerType, IZKPhysicsShapePool* shapePool,
                                            IZKWater* water, IZKHavokPhysicsWorld* world)
{
    mControllerType = controllerType;
    mpWorld = world;
    if (!mScene || mScene->getRigidBodyCount() == 0 || world == nullptr)
    {
        return;
    }
    ZKEntityHandle owner = entity;
    // Skeleton-driven kinds get at most one data object, their character controller.
    if (controllerType != kControllerNoController && controllerType != kControllerFixedPhysicsConstraint)
    {
        if (ZKHavokEntityPhysicsData* const controller = ZKHavokControllerFactory::createPhysicsBodyWithSkeleton(
                handler, entities, controllerType, owner, *world, shapePool, *mScene, mScene.get()))
        {
            // A null from the factory is not stored, which is why the loops over mData make no
            // null test.
            mData.push_back(controller);
        }
        return;
    }
    ZKHavokControllerFactory::createPhysicsBodyWithNoSkeleton(mData, mScale, controllerType, owner, *world,
                                                              shapePool, water, *mScene);
    // Plain bodies are synced once as soon as they are made; the skeleton branch above returns
    // before this step.
    syncIntoPhysics();
}

void ZKGPhysicsComponent::addObjectToWorld(ZKUTransform const& transform)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->addObjectToWorld(transform);
    }
}

// An action that is not a ZKHavokEntityAction is ignored. A repeated call hands the bodies over
// again but lists the action once, so that the single erase in removeAction forgets it completely.
void ZKGPhysicsComponent::addAction(IZKPhysicsEntityAction& action)
{
    auto* const kitAction = dynamic_cast<ZKHavokEntityAction*>(&action);
    if (kitAction == nullptr)
    {
        return;
    }
    // Only the data objects present now are handed over; those made later do not join the actions
    // already held.
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        kitAction->addEntity(data->getPhysicsRigidBody());
    }
    if (std::ranges::find(mActions, kitAction) == mActions.end())
    {
        mActions.push_back(kitAction);
    }
}

void ZKGPhysicsComponent::removeAction(IZKPhysicsEntityAction& action)
{
    // A failed cast gives null, which addAction never stores, so a foreign action ends in the same
    // early return as an unknown one.
    auto const held = std::ranges::find(mActions, dynamic_cast<ZKHavokEntityAction*>(&action));
    if (held == mActions.end())
    {
        return;
    }
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        (*held)->removeEntity(data->getPhysicsRigidBody());
    }
    mActions.erase(held);
}

void ZKGPhysicsComponent::applyConstraint(IZKPhysicsConstraint& constraint)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        constraint.applyToConstrainable(*data);
    }
}

// Clearing the list leaves a second call nothing to do, so removeAllObjectsFromWorld and the
// destructor can both come here.
void ZKGPhysicsComponent::detachActions()
{
    for (ZKHavokEntityAction* action : mActions)
    {
        for (ZKHavokEntityPhysicsData* data : mData)
        {
            action->removeEntity(data->getPhysicsRigidBody());
        }
    }
    mActions.clear();
}

// The data objects stay in the list and addObjectToWorld can put them back, but the actions are
// forgotten and have to be added again.
void ZKGPhysicsComponent::removeAllObjectsFromWorld()
{
    detachActions();
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->removeObjectFromWorld();
    }
}

// The loop goes on after a match, so every data object with this id leaves the world; an unknown
// id changes nothing.
void ZKGPhysicsComponent::removeObjectFromWorld(unsigned int id)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        if (data->getRigidBodyID() == id)
        {
            data->removeObjectFromWorld();
        }
    }
}

// The data objects outlast their bodies in the list, so requiresPhysicsSync still answers true and
// the velocity averages still count them.
void ZKGPhysicsComponent::removeAllPhysicsBodies()
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->removePhysicsBody();
    }
}

void ZKGPhysicsComponent::removePhysicsBody(unsigned int id)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        if (data->getRigidBodyID() == id)
        {
            data->removePhysicsBody();
        }
    }
}

bool ZKGPhysicsComponent::hasCharacterProxy() const
{
    for (ZKHavokEntityPhysicsData const* data : mData)
    {
        if (data->hasCharacterProxy())
        {
            return true;
        }
    }
    return false;
}

bool ZKGPhysicsComponent::containsRigidBodyID(unsigned int id) const
{
    for (ZKHavokEntityPhysicsData const* data : mData)
    {
        if (data->getRigidBodyID() == id)
        {
            return true;
        }
    }
    return false;
}

void ZKGPhysicsComponent::syncFromPhysics()
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        hkpRigidBody const* const body = data->getPhysicsRigidBody();
        // A character proxy counts even without a rigid body. With a fixed, a moving and another
        // moving body in the list, the second is read and the loop ends; if none qualifies,
        // nothing is synced.
        if (data->hasCharacterProxy() || (body != nullptr && !body->isFixedOrKeyframed()))
        {
            data->syncFromPhysics();
            return;
        }
    }
}

void ZKGPhysicsComponent::syncIntoPhysics()
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->syncIntoPhysics();
    }
}

void ZKGPhysicsComponent::applyImpulse(ZKUVector3 const& impulse)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->applyImpulse(impulse);
    }
}

void ZKGPhysicsComponent::applyLinearDampening(float const& damping)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->applyLinearDampening(damping);
    }
}

// A plain mean over the data objects, not weighted by mass: velocities of (2, 0, 0) and (0, 0, 0)
// give (1, 0, 0).
void ZKGPhysicsComponent::getLinearVelocity(ZKUVector3& out) const
{
    out = ZKUVector3();
    for (ZKHavokEntityPhysicsData const* data : mData)
    {
        ZKUVector3 velocity;
        data->getLinearVelocity(velocity);
        out = out + velocity;
    }
    // An empty list has no size to divide by and leaves the starting value in out.
    if (!mData.empty())
    {
        out = out * (1.0f / static_cast<float>(mData.size()));
    }
}

// Averaged in the same way as the linear velocity, so two bodies spinning at equal rates in
// opposite directions cancel out.
void ZKGPhysicsComponent::getAngularVelocity(ZKUVector3& out) const
{
    out = ZKUVector3();
    for (ZKHavokEntityPhysicsData const* data : mData)
    {
        ZKUVector3 velocity;
        data->getAngularVelocity(velocity);
        out = out + velocity;
    }
    if (!mData.empty())
    {
        out = out * (1.0f / static_cast<float>(mData.size()));
    }
}

void ZKGPhysicsComponent::update(float deltaSeconds, ZKUTransform const& transformA,
                                 ZKUTransform const& transformB, IZKBehaviorComponent*)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->update(deltaSeconds, transformA, transformB);
    }
}

// For these two kinds initializePhysics makes at most one data object, the controller, so front()
// is the one meant. Other kinds and an empty list get a default vector, which the caller cannot
// tell from a real result of that value.
ZKUVector3 ZKGPhysicsComponent::integrateCharacterProxy(ZKUVector3 const& desiredPosition,
                                                        ZKUVector3 const& velocity, float deltaSeconds)
{
    if ((mControllerType != kControllerRagdoll && mControllerType != kControllerBehavior) || mData.empty())
    {
        return {};
    }
    // With a start of 0 the second argument is both the end time and the length of the step.
    hkStepInfo const step(0.0f, deltaSeconds);
    return mData.front()->integrateProxy(desiredPosition, velocity, step);
}

// A map without the name, or with a name that no body bears, changes nothing. The first match in
// list order ends the search, so a later body of the same name does not get the map;
// processRigidBodyProperties reaches them all.
void ZKGPhysicsComponent::updateRigidBody(IZKPropertyMap const& properties)
{
    ZKStringToken const* const name = properties.getPropertyPointerConst<ZKStringToken>(kRigidBodyNameToken);
    if (name == nullptr)
    {
        return;
    }
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        hkpRigidBody const* const body = data->getPhysicsRigidBody();
        if (body != nullptr && ZKStringToken(body->getName()) == *name)
        {
            data->processRigidBodyProperties(properties);
            return;
        }
    }
}

void ZKGPhysicsComponent::processRigidBodyProperties(IZKPropertyMap const& properties)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->processRigidBodyProperties(properties);
    }
}

void ZKGPhysicsComponent::zeroOutAllForce()
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        data->zeroOutAllForce();
    }
}

void ZKGPhysicsComponent::setCollisionFilterInfo(eZKCollisionLayer layer)
{
    for (ZKHavokEntityPhysicsData* data : mData)
    {
        if (hkpRigidBody* const body = data->getPhysicsRigidBody())
        {
            // The layer number becomes the whole filter info, so group bits set there before are
            // lost.
            body->setCollisionFilterInfo(static_cast<hkUint32>(layer));
            if (mpWorld != nullptr)
            {
                // Pairs the world has already found were judged by the old filter info; this makes
                // it judge them again.
                mpWorld->updateCollisionFilterOnEntity(body);
            }
        }
    }
}

// Casts the segment at each scene body in the entity's own space and carries the nearest fraction
// back to the world-space segment. The layer is not used.
bool ZKGPhysicsComponent::rayCollideAgainstRigid(ZKUTransform const& entityTransform,
                                                 ZKULineSegment const& segment, float length,
                                                 ZKUVector3& point, ZKUVector3& normal, bool firstHitOnly,
                                                 eZKCollisionLayer)
{
    if (!mScene || mScene->getRigidBodyCount() == 0)
    {
        return false;
    }
    // One inverse brings both ray ends to the shapes, instead of each shape to the ray. Fractions
    // along the ray are the same in both spaces, which is why best can be used on the original
    // segment below.
    ZKUTransform toLocal = entityTransform;
    toLocal.invert();
    ZKUVector3 const& origin = segment.getOrigin();
    ZKUVector3 const localStart = toLocal.transformPosition(origin);
    ZKUVector3 const localEnd = toLocal.transformPosition(origin + segment.getDirection() * length);
    ZKShapeRayCast cast;
    bool hit = false;
    // Fractions run from 0 at the start to 1 at the end. Hits at 0.6 and then 0.3 leave best at
    // 0.3, and with a length of 10 the point is origin + direction * 3.
    float best = 1.0f;
    for (unsigned int i = 0; i < mScene->getRigidBodyCount(); ++i)
    {
        float fraction = 1.0f;
        ZKUVector3 hitNormal;
        // A body the cast cannot take is passed over just like one the ray misses.
        if (!cast.setRigidBody(mScene->getRigidBody(i)) ||
            !cast.castRay(localStart, localEnd, fraction, hitNormal))
        {
            continue;
        }
        hit = true;
        if (fraction < best)
        {
            best = fraction;
            normal = hitNormal;
        }
        // This gives up the nearest hit for an early end: the first body hit in scene order
        // decides, even if a later one lies closer.
        if (firstHitOnly)
        {
            break;
        }
    }
    if (hit)
    {
        point = origin + segment.getDirection() * (length * best);
    }
    return hit;
}

// out is read as well as written: on entry its translation is the goal. From (0, 0, 0) toward (8,
// 0, 0) with a fraction of 0.25 it becomes (2, 0, 0).
bool ZKGPhysicsComponent::getCollisionPoint(IZKWorldRayCast const& rayCast, ZKUTransform const& transform,
                                            ZKUTransform& out)
{
    ZKUVector3 const from = transform.getTranslation();
    ZKUVector3 const to = out.getTranslation();
    float fraction = 1.0f;
    ZKUVector3 normal;
    if (!rayCast.castRay(kCollisionLayerRayCollidesWithOnlyWorld, from, to, fraction, normal))
    {
        return false;
    }
    out.setTranslation(from + (to - from) * fraction);
    return true;
}
