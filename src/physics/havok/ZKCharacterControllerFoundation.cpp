/*
 * Moves a character through the physics world with a character proxy and its shape phantom, and
 * keeps the owning entity in step with them. createPhysicsBody builds the phantom, the proxy and,
 * when enabled, a second phantom for bumps. syncIntoPhysics then places the phantom from the
 * entity, integrateProxy adjusts the velocity for water, support, falls and shoves and moves the
 * proxy, and syncFromPhysics copies the position back. The transforms saved while synchronising
 * feed the motion tests of the integration, so that order matters. Water depth arrives through
 * properties on the phantom; events leave as messages on the bus.
 */
#include "physics/havok/ZKCharacterControllerFoundation.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/FloatEqual.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "entity/IZKEntityMgr.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKHavokProxyListener.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physics/havok/ZKObjectFilteringCollector.h"
#include "physics/havok/ZKObjectIdentifyingPointCollector.h"
#include "physkit/hkAabb.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkpBoxShape.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpConvexTranslateShape.h"
#include "physkit/hkpConvexVerticesShape.h"
#include "physkit/hkpListShape.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpSurfaceInfo.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"
#include "physkit/hkpWorldRayCastOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/scene/IZKGSceneAnimation.h"
#include "animkit/hkQsTransform.h"
#include "animkit/hkaPose.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
constexpr eAllocBucket kCharacterFoundationRadiusBucket = static_cast<eAllocBucket>(4);
constexpr eAllocBucket kCharacterFoundationFlagBucket = static_cast<eAllocBucket>(49);
constexpr float kCharacterFoundationMotionTolerance = 0.001f;
constexpr float kCharacterFoundationDescentTolerance = 0.007f;
constexpr float kCharacterFoundationRayLift = 0.5f;
constexpr float kCharacterFoundationRayLength = 1.25f;
constexpr float kCharacterFoundationSlideRay = 0.1f;
constexpr float kCharacterFoundationSlideDistance = 0.01f;
constexpr float kCharacterFoundationSlideHeight = 0.7f;

bool characterFoundationFinite(ZKUVector3 const& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

float characterFoundationProperty(hkpWorldObject const& object, int key)
{
    return object.getProperty(static_cast<hkUint32>(key)).getReal();
}

void characterFoundationSetReal(hkpWorldObject& object, int key, float value)
{
    hkpPropertyValue property;
    property.setReal(value);
    object.editProperty(static_cast<hkUint32>(key), property);
}
} // namespace

// Only stores the sources and reads the entity's settings; nothing enters the world until
// createPhysicsBody runs. If the handle does not resolve, the members keep their defaults.
ZKCharacterControllerFoundation::ZKCharacterControllerFoundation(
    IZKUMessageHandler& handler, ZKEntityHandle const& entity, IZKEntityMgr const& entities, hkpWorld& world,
    eControllerType type, hkpShape const* proxyShape, hkTransform const& proxyTransform, hkpShape const* bumpShape,
    hkTransform const& bumpTransform, IZKGSceneAnimation* sceneAnimation)
    : ZKHavokEntityPhysicsData(type, entity), ZKUListener(handler), mTriggers(handler), mWorld(world),
      mEntities(entities), mSurfaces(entities, world), mpSourceShape(proxyShape), mpSceneAnimation(sceneAnimation), mpBumpSource(bumpShape),
      mBumpTransform(bumpTransform), mProxyTransform(proxyTransform), mBumpEnabled(bumpShape != nullptr)
{
    subscribe(true);
    if (IZKEntity const* const owner = entity.getConst())
    {
        mEntityScale = owner->getFloat(kEntityScaleToken, 1.0f);
        mActorCollisionScale = owner->getFloat(kActorCollisionScaleFactorToken, 1.0f);
        mFallingDistance = owner->getFloat(kFallingDistanceThresholdToken, kDefaultFallingDistance);
        mApplyBuoyancy = owner->getBool(kApplyBuoyancyToken, false);
        auto const* held = owner->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
        mpBehavior = held != nullptr ? held->get() : nullptr;
        mControllerTransform = owner->getWorldTransform();
    }
    // Must come after the entity scale has been read, because the radii are multiplied by it.
    writeRadii();
}

// Takes things apart from the outside in: first no more messages, then the listener off the proxy,
// then the phantom out of its world, and only then the references go. The listener is released
// last, when the proxy can no longer call it. The current shape is not released here, since
// mpCurrentShape owns no reference.
ZKCharacterControllerFoundation::~ZKCharacterControllerFoundation()
{
    subscribe(false);
    if (mpProxy != nullptr && mpListener != nullptr)
    {
        mpProxy->removeCharacterProxyListener(mpListener);
    }
    if (mpPhantom != nullptr && mpPhantom->getWorld() != nullptr)
    {
        mpPhantom->getWorld()->removePhantom(mpPhantom);
    }
    if (mpProxy != nullptr)
    {
        mpProxy->removeReference();
    }
    if (mpPhantom != nullptr)
    {
        mpPhantom->removeReference();
    }
    if (mpStandingShape != nullptr)
    {
        mpStandingShape->removeReference();
    }
    if (mpBumpPhantom != nullptr)
    {
        if (mpBumpPhantom->getWorld() != nullptr)
        {
            mpBumpPhantom->getWorld()->removePhantom(mpBumpPhantom);
        }
        mpBumpPhantom->removeReference();
    }
    if (mpListener != nullptr)
    {
        mpListener->removeReference();
    }
}

// One list serves both directions, so a message type added here is also unsubscribed by the
// destructor.
void ZKCharacterControllerFoundation::subscribe(bool on)
{
    unsigned int const guid = getParent().getGUID();
    IZKUMessageHandler& bus = getMessageHandler();
    for (unsigned int const type : {ZKUMsg::GamePhysics, ZKAMsg::EnableAnimalShove, ZKAMsg::DisableAnimalShove,
                                    ZKAMsg::DisableProxyMovement, ZKAMsg::EnableProxyMovement})
    {
        if (on)
        {
            bus.subscribeToTargetedMessage(guid, type, this);
        }
        else
        {
            bus.unsubscribeToTargetedMessage(guid, type, this);
        }
    }
}

IZKEntity* ZKCharacterControllerFoundation::entity() const
{
    // The handle resolves an entity that is still being made, before its manager lists it.
    return const_cast<IZKEntity*>(getParent().getConst());
}

// Takes the bounding box of the base pose's bone positions, scaled by the entity scale. Half its
// height becomes the swim radius and half its horizontal diagonal the stand radius: an extent of 3
// by 2 by 4 gives 1 and 2.5. Without an owner, a pose or bones the properties are left alone.
void ZKCharacterControllerFoundation::writeRadii()
{
    IZKEntity* const owner = entity();
    hkaPose* const pose = mpSceneAnimation != nullptr ? mpSceneAnimation->getBasePose() : nullptr;
    if (owner == nullptr || pose == nullptr || pose->getNumBones() == 0)
    {
        return;
    }
    // Inverted limits, so that the first bone replaces both corners.
    ZKUVector3 low(1e30f, 1e30f, 1e30f);
    ZKUVector3 high(-1e30f, -1e30f, -1e30f);
    for (int i = 0; i < pose->getNumBones(); ++i)
    {
        hkVector4 const& t = pose->getBoneModelSpace(i).m_translation;
        low = ZKUVector3(std::min(low.x, t.x), std::min(low.y, t.y), std::min(low.z, t.z));
        high = ZKUVector3(std::max(high.x, t.x), std::max(high.y, t.y), std::max(high.z, t.z));
    }
    ZKUVector3 const extent = (high - low) * mEntityScale;
    owner->setProperty(kSwimRadiusToken, 0.5f * extent.y, kCharacterFoundationRadiusBucket);
    owner->setProperty(kStandRadiusToken, 0.5f * std::sqrt(extent.x * extent.x + extent.z * extent.z),
                       kCharacterFoundationRadiusBucket);
}

// Fails, with nothing created, when there is no source shape or when no part of it can be copied.
// The reference that comes with the new shape is kept in mpStandingShape until the destructor;
// mpCurrentShape only points at what is in use.
bool ZKCharacterControllerFoundation::createPhysicsBody()
{
    if (mpSourceShape == nullptr)
    {
        return false;
    }
    hkpShape* const shape = createShapeForProxy(*mpSourceShape);
    if (shape == nullptr)
    {
        return false;
    }
    mpStandingShape = shape;
    mpCurrentShape = shape;
    createGuidanceProxy(*shape);
    if (mBumpEnabled)
    {
        createBumpShape();
    }
    return true;
}

// Builds the phantom first, because the proxy is made around it, then the proxy and its listener,
// and finally seeds the saved transforms. The shape stays owned by the caller.
void ZKCharacterControllerFoundation::createGuidanceProxy(hkpShape const& shape)
{
    mpPhantom = new hkpSimpleShapePhantom(&shape, hkTransform::getIdentity(), kGuidanceFilterInfo);
    mpPhantom->addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(getParent().getGUID())));
    hkVector4 const& gravity = mWorld.getGravity();
    hkpCharacterProxyCinfo info;
    info.m_dynamicFriction = 1.0f;
    info.m_staticFriction = 0.0f;
    info.m_keepDistance = 0.0f;
    info.m_up = {-gravity.x, -gravity.y, -gravity.z, 0.0f};
    float const up = std::sqrt(gravity.x * gravity.x + gravity.y * gravity.y + gravity.z * gravity.z);
    if (up > 0.0f)
    {
        // Up is the unit vector against gravity: a gravity of (0, -9.8, 0) gives (0, 1, 0).
        info.m_up = {-gravity.x / up, -gravity.y / up, -gravity.z / up, 0.0f};
    }
    info.m_shapePhantom = mpPhantom;
    info.m_characterStrength = kCharacterStrength;
    info.m_characterMass = kCharacterMass;
    info.m_maxSlope = kMaxSlope;
    mpProxy = new hkpCharacterProxy(info);
    mpListener = new ZKHavokProxyListener(getParent(), getMessageHandler(), mEntities);
    mpProxy->addCharacterProxyListener(mpListener);
    // The water properties go on before the phantom enters the world, because a water volume
    // measures a phantom as soon as the two overlap.
    setupProxyForSubmersionDetection();
    if (mApplyBuoyancy)
    {
        setupProxyForSwimming();
    }
    mWorld.addPhantom(mpPhantom);
    hkTransform const start = ZKHavokUtil::toKit(mControllerTransform);
    mpPhantom->setTransform(start);
    // The saved transforms start out equal, so the first comparisons between them see no movement
    // that never happened.
    mSynced = start;
    mPreviousSynced = start;
    mPreSync = start;
    mLastReadBack = start;
    mOutputPosition = mControllerTransform.getTranslation();
}

// Starts the phantom as dry. The submersion of -1 lies outside the 0 to 1 range of a measured
// depth, and applyWaterVelocity turns negative depths into 0.
void ZKCharacterControllerFoundation::setupProxyForSubmersionDetection()
{
    mpPhantom->editProperty(kInWaterProperty, hkpPropertyValue(0));
    characterFoundationSetReal(*mpPhantom, kSubmersionProperty, -1.0f);
    characterFoundationSetReal(*mpPhantom, kSubmergedHeightProperty, 0.0f);
}

// Writes the same three properties as the constructor of ZKBuoyancyCalculator. applyWaterVelocity
// needs a float depth above 0 here, or it adds no buoyancy.
void ZKCharacterControllerFoundation::setupProxyForSwimming()
{
    mpPhantom->editProperty(kSwimmerProperty, hkpPropertyValue(1));
    characterFoundationSetReal(*mpPhantom, kFloatDepthProperty, kFloatDepth);
    characterFoundationSetReal(*mpPhantom, kBuoyancyProperty, 0.0f);
}

// Runs only while mBumpEnabled is set, which the constructor ties to a non-null bump shape, so the
// source can be dereferenced. A shape type that can't be copied switches bumps off for good
// instead of failing the whole body.
void ZKCharacterControllerFoundation::createBumpShape()
{
    hkpShape* const shape = copyShape(*mpBumpSource, mEntityScale);
    if (shape == nullptr)
    {
        mBumpEnabled = false;
        return;
    }
    mpBumpPhantom = new hkpSimpleShapePhantom(shape, hkTransform::getIdentity(), kBumpFilterInfo);
    // The phantom holds its own reference to the shape, so the one from the copy is given up here.
    shape->removeReference();
    mpBumpPhantom->addProperty(kOwningEntityProperty, hkpPropertyValue(static_cast<int>(getParent().getGUID())));
    hkTransform placed = hkTransform::getIdentity();
    placed.m_translation = mBumpTransform.m_translation;
    mpBumpPhantom->setTransform(placed);
    // The offset is kept along the world axes and is added back without turning it: a bump at (5,
    // 1, 0) for a controller at (4, 0, 0) gives (1, 1, 0), which puts the bump at (11, 1, 0) once
    // the phantom stands at (10, 0, 0).
    mBumpOffset = ZKHavokUtil::toEngine(mBumpTransform.m_translation) - mControllerTransform.getTranslation();
    mWorld.addPhantom(mpBumpPhantom);
}

// Copies a list child by child and leaves out the children copyShape can't handle, lists within
// the list among them. Returns null if no child is left. The result carries one reference, which
// the caller must release.
hkpShape* ZKCharacterControllerFoundation::createShapeForProxy(hkpShape const& source)
{
    if (source.getType() != HK_SHAPE_LIST)
    {
        return copyShape(source, mEntityScale);
    }
    auto const& list = static_cast<hkpListShape const&>(source);
    std::vector<hkpShape const*> children;
    for (int i = 0; i < list.getNumChildShapes(); ++i)
    {
        if (hkpShape* const child = copyShape(*list.getChildShape(i), mEntityScale))
        {
            children.push_back(child);
        }
    }
    hkpShape* const copy = children.empty() ? nullptr : new hkpListShape(children);
    for (hkpShape const* child : children)
    {
        // The list took its own references to the children, so these copies are let go. With no
        // children there is no list and nothing to release.
        child->removeReference();
    }
    return copy;
}

// Makes a new, scaled shape with one reference for the caller, or returns null for a type without
// a case here. Callers must check for null, since an unknown type is an expected input.
hkpShape* ZKCharacterControllerFoundation::copyShape(hkpShape const& shape, float scale)
{
    auto scaled = [scale](hkVector4 const& v) { return hkVector4{v.x * scale, v.y * scale, v.z * scale, 0.0f}; };
    switch (shape.getType())
    {
    case HK_SHAPE_SPHERE:
        return new hkpSphereShape(static_cast<hkpSphereShape const&>(shape).getRadius() * scale);
    case HK_SHAPE_BOX:
        // Only the half extents are scaled; the convex radius is the kit's default, whatever the
        // scale.
        return new hkpBoxShape(scaled(static_cast<hkpBoxShape const&>(shape).getHalfExtents()),
                               hkConvexShapeDefaultRadius);
    case HK_SHAPE_CAPSULE:
    {
        auto const& capsule = static_cast<hkpCapsuleShape const&>(shape);
        return new hkpCapsuleShape(scaled(capsule.getVertex(0)), scaled(capsule.getVertex(1)),
                                   capsule.getRadius() * scale);
    }
    case HK_SHAPE_CONVEX_VERTICES:
    {
        auto const& convex = static_cast<hkpConvexVerticesShape const&>(shape);
        std::vector<hkVector4> vertices;
        convex.getOriginalVertices(vertices);
        std::transform(vertices.begin(), vertices.end(), vertices.begin(), scaled);
        return new hkpConvexVerticesShape(vertices, convex.getPlaneEquations(),
                                          std::max(convex.getRadius() * scale, kMinimumConvexRadius));
    }
    case HK_SHAPE_CONVEX_TRANSLATE:
    {
        auto const& translate = static_cast<hkpConvexTranslateShape const&>(shape);
        // The wrapped shape is copied by the same rules, so an unsupported child makes the whole
        // wrapper null. Otherwise the wrapper keeps the child alive and the local reference is
        // dropped.
        hkpShape* const child = copyShape(*translate.getChildShape(), scale);
        if (child == nullptr)
        {
            return nullptr;
        }
        auto* const wrapped =
            new hkpConvexTranslateShape(static_cast<hkpConvexShape const*>(child), scaled(translate.getTranslation()));
        child->removeReference();
        return wrapped;
    }
    default:
        return nullptr;
    }
}

// Ignores the transform it is given: the phantom comes back where it was last placed. The check on
// the world makes repeated calls harmless, and the bump phantom is not touched.
void ZKCharacterControllerFoundation::addObjectToWorld(ZKUTransform const&)
{
    if (mpPhantom != nullptr && mpPhantom->getWorld() == nullptr)
    {
        mWorld.addPhantom(mpPhantom);
    }
}

void ZKCharacterControllerFoundation::removeObjectFromWorld()
{
    if (mpPhantom != nullptr && mpPhantom->getWorld() != nullptr)
    {
        mpPhantom->getWorld()->removePhantom(mpPhantom);
    }
}

// The flag and the phantom's presence in the world change together. The flag stops the read-back
// and the bump collection, while a phantom outside the world makes integrateProxy jump straight to
// the desired position.
void ZKCharacterControllerFoundation::enableGuidanceProxy()
{
    mGuidanceDisabled = false;
    addObjectToWorld(mControllerTransform);
}

void ZKCharacterControllerFoundation::disableGuidanceProxy()
{
    mGuidanceDisabled = true;
    removeObjectFromWorld();
}

// Places the proxy at once, without a sweep. The request is dropped while movement is disabled,
// before the proxy exists, or when a coordinate is not finite.
void ZKCharacterControllerFoundation::setPosition(ZKUVector3 const& position)
{
    if (!mMovementDisabled && mpProxy != nullptr && characterFoundationFinite(position))
    {
        mpProxy->setPosition(ZKHavokUtil::toKit(position));
    }
}

// Falls back to the controller transform as long as there is no proxy, so it can be called before
// createPhysicsBody.
ZKUVector3 ZKCharacterControllerFoundation::proxyPosition() const
{
    return mpProxy != nullptr ? ZKHavokUtil::toEngine(mpProxy->getPosition()) : mControllerTransform.getTranslation();
}

void ZKCharacterControllerFoundation::getLinearVelocity(ZKUVector3& out) const
{
    out = mpProxy != nullptr ? ZKHavokUtil::toEngine(mpProxy->getLinearVelocity()) : ZKUVector3();
}

// Only sets flags, which take effect when the next sync or integration reads them. A message
// therefore moves nothing by itself, and the last one of a pair wins.
void ZKCharacterControllerFoundation::processMessage(ZKUMessage const& message)
{
    unsigned int const type = message.getTypeId();
    if (type == ZKAMsg::EnableAnimalShove || type == ZKAMsg::DisableAnimalShove)
    {
        mAnimalShove = type == ZKAMsg::EnableAnimalShove;
    }
    else if (type == ZKAMsg::DisableProxyMovement || type == ZKAMsg::EnableProxyMovement)
    {
        mMovementDisabled = type == ZKAMsg::DisableProxyMovement;
    }
}

void ZKCharacterControllerFoundation::dispatchToOwner(unsigned int type)
{
    ZKUMessage const message(type);
    getMessageHandler().dispatchTargetedMessage(getParent().getGUID(), message);
}

// Places the phantom where the entity is, then checks the new place for penetration. How it backs
// out depends on the kind of character: a swimmer keeps the new position and gets its old rotation
// back, others get the whole old transform back. The transforms saved here are what hasMotion and
// applyOptionalDownwardVelocity compare later in the step.
void ZKCharacterControllerFoundation::syncIntoPhysics()
{
    IZKEntity* const owner = entity();
    if (mpPhantom == nullptr || owner == nullptr)
    {
        return;
    }
    // Taken before the phantom is placed, so it still holds where the last integration left it.
    mPreSync = mpPhantom->getTransform();
    bool const teleported = owner->getBool(kJustTeleportedToken, false);
    // The flag stays up for the first synchronisations: the grace and its one push start once.
    if (teleported && !mTeleportGrace)
    {
        mTeleportGrace = true;
        mTeleportPush = true;
        mGraceCount = 0;
    }
    // Comes after the teleport test, so a teleport starts its grace even while movement is
    // disabled.
    if (mMovementDisabled)
    {
        return;
    }
    hkTransform const old = mpPhantom->getTransform();
    ZKUTransform placed = owner->getWorldTransform();
    // The body's heading is followed only after a position has been read back once, and not on a
    // teleport, whose own rotation has to stand.
    if (mReadBack && !teleported)
    {
        turnAlongBody(placed);
    }
    hkTransform target = ZKHavokUtil::toKit(placed);
    // Takes out scale or drift from the rotation, which the phantom needs to be a pure rotation.
    target.m_rotation.renormalize();
    mpPhantom->setTransform(target);
    if (mApplyBuoyancy)
    {
        if (deepestPenetration(nullptr) < -kPenetrationLimit)
        {
            // Turning a long body can push it into a wall although its position is fine, so only
            // the turn is undone.
            hkTransform back = old;
            back.m_translation = target.m_translation;
            mpPhantom->setTransform(back);
        }
    }
    else if (mSyncCount < kSettlingSyncs)
    {
        ++mSyncCount;
    }
    else if (teleported)
    {
        owner->setProperty(kJustTeleportedToken, false, kCharacterFoundationFlagBucket);
    }
    else if (!mGuidanceDisabled)
    {
        bool killPlane = false;
        if (deepestPenetration(&killPlane) < -kPenetrationLimit)
        {
            // Undoing the placement comes before the kill plane message, so the phantom is back at
            // its old place when receivers handle the teleport.
            mpPhantom->setTransform(old);
        }
        if (killPlane)
        {
            ZKUGUIDMessage const teleport(ZKUMsg::TeleportAgent, getParent().getGUID());
            getMessageHandler().dispatchMessage(teleport);
        }
    }
    // The older value must be saved first; otherwise both would hold the new transform and the
    // descent test would lose its starting point.
    mPreviousSynced = mSynced;
    mSynced = mpPhantom->getTransform();
    if (mpBumpPhantom != nullptr && mBumpEnabled)
    {
        hkTransform bump = mSynced;
        bump.m_translation = ZKHavokUtil::toKit(ZKHavokUtil::toEngine(mSynced.m_translation) + mBumpOffset);
        ZKUVector3 ragdoll;
        if (mRagdollTracking && trackedRagdollPosition(ragdoll))
        {
            bump = hkTransform::getIdentity();
            bump.m_translation = ZKHavokUtil::toKit(ragdoll);
        }
        mpBumpPhantom->setTransform(bump);
    }
}

// Turns the transform about the up axis until its forward direction matches the line from pelvis
// to head. Both directions are flattened first, so the slope of the body does not count. With
// forward (0, 0, 1) and body (1, 0, 0) the cross product's y is 1 and the dot product 0, which is
// a quarter turn. If a bone is not found the transform is left as it is.
void ZKCharacterControllerFoundation::turnAlongBody(ZKUTransform& transform) const
{
    static ZKStringToken const sHead("Head");
    static ZKStringToken const sPelvis("Pelvis");
    ZKUTransform head;
    ZKUTransform pelvis;
    if (mpBehavior == nullptr || !mpBehavior->getBoneTransform(sHead, head) ||
        !mpBehavior->getBoneTransform(sPelvis, pelvis))
    {
        return;
    }
    ZKUVector3 forward;
    transform.getAxisForward(forward);
    ZKUVector3 body = head.getTranslation() - pelvis.getTranslation();
    forward.y = 0.0f;
    body.y = 0.0f;
    // A vertical body or forward axis has no heading once flattened, and the angle would be noise.
    // The lengths are squared, so the limit is too.
    if (forward.lengthSqr() < kEpsilon * kEpsilon || body.lengthSqr() < kEpsilon * kEpsilon)
    {
        return;
    }
    // Signed about the up axis: the same turn as 2 pi minus the angle when the axis points down.
    transform.rotate(std::atan2(forward.cross(body).y, forward.dot(body)), 0.0f, 0.0f);
}

// Gives the contact distance of the collector's hit, negative when the shapes overlap, and 0
// without a hit. Callers compare it with -kPenetrationLimit, so shallow overlaps and no hit at all
// both pass. killPlane is only ever set to true, so the caller has to start it at false; null
// means the caller does not care.
float ZKCharacterControllerFoundation::deepestPenetration(bool* killPlane) const
{
    ZKObjectFilteringCollector collector(kTriggerShapeProperty);
    mpPhantom->getClosestPoints(collector);
    if (!collector.hasHit())
    {
        return 0.0f;
    }
    hkpCollidable const* const other = collector.getHit().m_rootCollidableB;
    // The lowest five bits of the filter info hold the collision layer; the rest must be masked
    // off before the comparison.
    if (killPlane != nullptr && other != nullptr && (other->getCollisionFilterInfo() & 0x1f) == kKillPlaneFilterInfo)
    {
        *killPlane = true;
    }
    return collector.getHitContact().getDistance();
}

// The second half of the exchange with the entity. It does nothing while guidance is disabled,
// because the phantom is then out of the world and its position is stale.
void ZKCharacterControllerFoundation::syncFromPhysics()
{
    IZKEntity* const owner = entity();
    if (mpPhantom == nullptr || owner == nullptr || mGuidanceDisabled)
    {
        return;
    }
    if (mMovementDisabled)
    {
        // Undoes whatever moved the phantom while movement is disabled and leaves the entity's own
        // transform untouched.
        mpPhantom->setTransform(mLastReadBack);
        return;
    }
    // The phantom took the entity's rotation when it was synchronised in; only its position comes
    // back, so the entity keeps its scale.
    hkTransform const now = mpPhantom->getTransform();
    ZKUTransform transform = owner->getWorldTransform();
    transform.setTranslation(ZKHavokUtil::toEngine(now.m_translation));
    owner->setWorldTransform(transform, false);
    mControllerTransform = transform;
    mLastReadBack = now;
    // From now on syncIntoPhysics may turn the entity's transform along its body.
    mReadBack = true;
}

// Runs one step and returns the resulting position. A step of no time, values that are not finite
// or a missing proxy give the previous result again and change no state. The negated comparison
// also catches a NaN time.
ZKUVector3 ZKCharacterControllerFoundation::integrateProxy(ZKUVector3 const& desiredPosition,
                                                           ZKUVector3 const& velocity, hkStepInfo const& step)
{
    if (!(step.m_deltaTime > 0.0f) || !std::isfinite(step.m_deltaTime) || !characterFoundationFinite(velocity) ||
        !characterFoundationFinite(desiredPosition) || mpProxy == nullptr)
    {
        return mOutputPosition;
    }
    mDesired = desiredPosition;
    if (mMovementDisabled)
    {
        // The controller transform keeps the last integrated or read-back position, so a held
        // character reports where it stopped.
        mOutputPosition = mControllerTransform.getTranslation();
        return mOutputPosition;
    }
    if (mpPhantom->getWorld() != nullptr)
    {
        ZKUVector3 v = velocity;
        preIntegrate(v, step);
        integrate(v, step);
        postIntegrate(v, step);
    }
    else
    {
        // Without a world there is nothing to collide with, so the proxy takes the desired
        // position directly and the velocity is not used.
        mpProxy->setPosition(ZKHavokUtil::toKit(desiredPosition));
        mControllerTransform.setTranslation(desiredPosition);
        mOutputPosition = desiredPosition;
    }
    return mOutputPosition;
}

// Turns the requested velocity into the one the proxy is moved with. The order counts: the water
// step settles mInWater, which picks the shape; the shape must be in place before overlaps and
// support are tested; and the fall transitions need the support of the last step as well as this
// one.
void ZKCharacterControllerFoundation::preIntegrate(ZKUVector3& velocity, hkStepInfo const& step)
{
    // Only a buoyant character can ask to swim, by a vertical velocity above the limit in either
    // direction.
    bool const swimRequest = std::fabs(velocity.y) > kVerticalRequest && mApplyBuoyancy;
    // Kept because buoyancy changes the velocity below, while the landing test needs the vertical
    // speed that was asked for.
    ZKUVector3 const incoming = velocity;
    if (mApplyBuoyancy)
    {
        applyWaterVelocity(velocity, step.m_deltaTime, swimRequest);
    }
    sendInWaterMessages();
    updateSwimShape(swimRequest);
    gatherGuidanceProxyCollisions();
    if (!mGuidanceDisabled)
    {
        gatherBumpCollisions();
    }
    bool push = false;
    bool supported = true;
    isCharacterSupported(push, supported);
    // Being in water never counts as standing, even with ground below, so walking into water ends
    // the support just as stepping off an edge does.
    bool const standing = supported && !mInWater;
    mSupported = supported;
    if (push && !swimRequest)
    {
        // A buoyant character with at least 0.1 on its water timer is not pushed down, so the fall
        // speed does not fight the buoyancy.
        if (!(mApplyBuoyancy && mInWaterTimer >= 0.1f))
        {
            // A push while supported arises when the proxy reports no support but the rays still
            // find ground. One fixed push is enough to close that gap.
            if (standing)
            {
                velocity.y += kSnapDownVelocity;
            }
            else
            {
                // The increment grows with the number of falling steps, so the fall speeds up more
                // each time. From a start of v the steps add v, v, v + 1, v + 3 and v + 6, counted
                // in units of kFallIncrement, because the first increase is multiplied by 0.
                velocity.y += mFallVelocity;
                mFallVelocity += kFallIncrement * static_cast<float>(mFallSteps);
                ++mFallSteps;
            }
        }
    }
    else if (hasMotion() && mNoMotion)
    {
        velocity.y += -1.0f;
        mNoMotion = false;
    }
    else if (!(mApplyBuoyancy && mInWater))
    {
        applyOptionalDownwardVelocity(velocity);
    }
    applyFallTransitions(standing, incoming, velocity);
    // Must follow applyFallTransitions, which compares the old value with the new one to find the
    // change.
    mWasSupported = standing;
    // The shove is rebuilt from zero by gatherGuidanceProxyCollisions in every step, so this
    // scaling does not add up over time.
    mShove = mShove * mActorCollisionScale;
    velocity += mShove;
    // Counted at the end of the step and compared with a strict greater-than, so the grace covers
    // kTeleportGraceSteps + 1 steps.
    if (mTeleportGrace && ++mGraceCount > kTeleportGraceSteps)
    {
        mTeleportGrace = false;
    }
}

// Sends a message only when standing changes, not while it lasts. The teleport grace holds back
// StartFall alone, so a landing during or after it can send EndFall without a StartFall before it.
void ZKCharacterControllerFoundation::applyFallTransitions(bool standing, ZKUVector3 const& incoming,
                                                           ZKUVector3& velocity)
{
    if (!standing && mWasSupported && !mTeleportGrace)
    {
        dispatchToOwner(ZKUMsg::StartFall);
    }
    // A single push right after a teleport, added on top of whatever the step has chosen already.
    if (mTeleportPush)
    {
        velocity.y += kSnapDownVelocity;
        mTeleportPush = false;
    }
    if (standing && !mWasSupported)
    {
        // The fall speed is reset on landing, which makes the next fall start slowly again.
        mFallVelocity = kFirstFallVelocity;
        mFallSteps = 0;
        dispatchToOwner(ZKUMsg::EndFall);
        // Tests the requested speed, not the adjusted one, which may hold buoyancy or a downward
        // push by now.
        if (std::fabs(incoming.y) <= kVerticalRequest)
        {
            dispatchToOwner(ZKUMsg::PathNeedsReevaulation);
        }
    }
}

// Compares the place the phantom was synchronised to with the desired position, axis by axis. It
// tells whether the character means to move, not whether it did.
bool ZKCharacterControllerFoundation::hasMotion() const
{
    ZKUVector3 const d = ZKHavokUtil::toEngine(mSynced.m_translation) - mDesired;
    return std::fabs(d.x) > kCharacterFoundationMotionTolerance || std::fabs(d.y) > kCharacterFoundationMotionTolerance ||
           std::fabs(d.z) > kCharacterFoundationMotionTolerance;
}

// Keeps a walking character on ground that slopes down. At rest it adds nothing and only notes the
// rest, so that the next start gets its push.
void ZKCharacterControllerFoundation::applyOptionalDownwardVelocity(ZKUVector3& velocity)
{
    if (!hasMotion())
    {
        mNoMotion = true;
        return;
    }
    // This is how far the last integration lowered the phantom: where the sync before put it,
    // minus where this sync found it. A drop from 2.00 to 1.98 is 0.02 and passes the limit of
    // 0.007.
    if (mPreviousSynced.m_translation.y - mPreSync.m_translation.y > kCharacterFoundationDescentTolerance)
    {
        float const distance = (ZKHavokUtil::toEngine(mSynced.m_translation) - mDesired).length();
        // The push grows with the distance still to go: 0.5 gives half the snap velocity, and
        // anything below 0.1 gives a tenth of it.
        velocity.y += kSnapDownVelocity * std::max(0.1f, distance);
    }
}

// Decides whether the character is in the water and adds the velocity that floats it. Depth is a
// share of the body's height, 0 dry and 1 fully under, and counts as 0 unless the water has
// flagged the phantom.
void ZKCharacterControllerFoundation::applyWaterVelocity(ZKUVector3& velocity, float dt, bool swimRequest)
{
    bool const flagged = mpPhantom->getProperty(kInWaterProperty).getInt() == 1;
    float depth = flagged ? characterFoundationProperty(*mpPhantom, kSubmersionProperty) : 0.0f;
    float const floatDepth = characterFoundationProperty(*mpPhantom, kFloatDepthProperty);
    if (!std::isfinite(depth) || depth < 0.0f)
    {
        depth = 0.0f;
    }
    // Almost fully under, the character sinks at 2 at most; upward velocities pass unchanged.
    if (depth > 0.9f)
    {
        velocity.y = std::max(velocity.y, -2.0f);
    }
    float const rate = swimRequest ? 2.0f : 1.0f;
    // The timer fills while the phantom is flagged and drains while it is not, twice as fast on a
    // swim request: a dt of 0.02 then moves it by 0.04. mInWater changes only at the two ends, so
    // bobbing at the surface does not flip it back and forth.
    mInWaterTimer = std::clamp(mInWaterTimer + (flagged ? dt : -dt) * rate, 0.0f, kInWaterTimerMax);
    if (depth >= 0.8f)
    {
        mInWaterTimer = kInWaterTimerMax;
    }
    // Comes after the depth test and so overrules it: above this world height the character is out
    // of the water at once.
    if (mpProxy->getPosition().y > 1.0f)
    {
        mInWaterTimer = 0.0f;
    }
    if (FloatEqual(mInWaterTimer, 0.0f, kEpsilon))
    {
        mInWater = false;
    }
    else if (FloatEqual(mInWaterTimer, kInWaterTimerMax, kEpsilon))
    {
        mInWater = true;
    }
    // A swim request hands the vertical movement to the caller, so the stored float velocity is
    // dropped and later floating starts from rest.
    if (!mInWater || swimRequest || !(floatDepth > 0.0f))
    {
        mDepthError = 0.0f;
        mWaterVerticalVelocity = 0.0f;
        return;
    }
    mDepthError = depth - floatDepth;
    hkAabb box;
    mpPhantom->calcAabb(box);
    float const height = box.m_max.y - box.m_min.y;
    if (!(height > 0.0f))
    {
        return;
    }
    float vy = mWaterVerticalVelocity;
    // Position relative to the surface, negative below it: a depth of 0.5 on a height of 2 is -1.
    float p = -depth * height;
    // Starting from the current error leaves the first sub-step undamped; the later ones are
    // slowed by the change in depth since the one before.
    float previous = mDepthError;
    float const subStep = dt / 4.0f;
    float const gravity = mWorld.getGravity().y;
    for (int i = 0; i < 4; ++i)
    {
        float const error = depth - floatDepth;
        float const damping = 8.0f * (error - previous);
        previous = error;
        // Zero at the float depth, up when deeper and down when shallower: with a gravity of -9.8
        // and a float depth of 0.6, a depth of 0.3 gives -4.9.
        float const a = std::clamp(gravity * (1.0f - depth / floatDepth), -30.0f, 30.0f);
        vy += a * subStep + damping;
        p += vy * subStep;
        depth = p > 0.0f ? 0.0f : std::fabs(p) / height;
    }
    velocity.y += vy;
}

// Reports the state in every step, not only when it changes, so a receiver must cope with repeats.
// A tracked ragdoll is judged by its own position, because the phantom's water flag does not
// describe where the ragdoll lies.
void ZKCharacterControllerFoundation::sendInWaterMessages()
{
    ZKUVector3 ragdoll;
    if (mRagdollTracking && trackedRagdollPosition(ragdoll))
    {
        float depth = 0.0f;
        ZKUVector3 const surface = mSurfaces.findSurfaceFromPoint(ragdoll, depth);
        ZKUVector3 const d = surface - ragdoll;
        // A surface point equal to the query point is taken to mean that no surface was found.
        bool const noSurface =
            FloatEqual(d.x, 0.0f, kEpsilon) && FloatEqual(d.y, 0.0f, kEpsilon) && FloatEqual(d.z, 0.0f, kEpsilon);
        dispatchToOwner(noSurface || depth < kRagdollInWaterDepth ? ZKAMsg::EntityOutOfWater : ZKAMsg::EntityInWater);
        return;
    }
    if (!mpPhantom->hasProperty(kInWaterProperty))
    {
        return;
    }
    dispatchToOwner(mpPhantom->getProperty(kInWaterProperty).getInt() == 1 ? ZKAMsg::EntityInWater
                                                                            : ZKAMsg::EntityOutOfWater);
}

// Swaps between the upright capsule and one that follows the root bone. Only a buoyant character
// whose standing shape is a capsule takes part. The first call goes on even on dry land, because
// it has to work out the swim capsule's ends in root space.
void ZKCharacterControllerFoundation::updateSwimShape(bool swimRequest)
{
    if (!mApplyBuoyancy || mpStandingShape == nullptr || mpStandingShape->getType() != HK_SHAPE_CAPSULE)
    {
        return;
    }
    if (!mInWater && !swimRequest && !mSwimShapeUninitialised)
    {
        if (mpCurrentShape != mpStandingShape)
        {
            trySetShape(*mpStandingShape);
        }
        return;
    }
    hkaPose* const pose = mpSceneAnimation != nullptr ? mpSceneAnimation->getBasePose() : nullptr;
    if (pose == nullptr || pose->getNumBones() == 0)
    {
        return;
    }
    hkQsTransform const root = pose->getBoneModelSpace(0);
    if (mSwimShapeUninitialised)
    {
        auto const& standing = static_cast<hkpCapsuleShape const&>(*mpStandingShape);
        // Carried back exactly as the root carries them out below, its scale included.
        root.setTransformedInversePos(mSwimEnds[0], standing.getVertex(0));
        root.setTransformedInversePos(mSwimEnds[1], standing.getVertex(1));
        mSwimRadius = standing.getRadius();
        mSwimShapeUninitialised = false;
    }
    // A new capsule is built for each step in the water, since the root bone may have moved. The
    // first one matches the standing capsule, as the root transform just undoes its own inverse.
    auto* const swim =
        new hkpCapsuleShape(root.transformPosition(mSwimEnds[0]), root.transformPosition(mSwimEnds[1]), mSwimRadius);
    trySetShape(*swim);
    // If the shape was accepted the phantom keeps it alive; if not, this frees it.
    swim->removeReference();
}

// Tries the shape on the phantom and puts the old one back if the new one would overlap something
// too deeply. A refused change is not an error: the caller simply tries again in the next step.
void ZKCharacterControllerFoundation::trySetShape(hkpShape const& shape)
{
    hkpShape const* const previous = mpPhantom->getCollidable()->getShape();
    // setShape lets go of the phantom's hold on the old shape, which could be the last one. This
    // reference keeps it alive for the way back.
    previous->addReference();
    mpPhantom->setShape(&shape);
    if (deepestPenetration(nullptr) < -kPenetrationLimit)
    {
        mpPhantom->setShape(previous);
    }
    else
    {
        mpCurrentShape = &shape;
    }
    previous->removeReference();
}

// Adds up the horizontal offsets from overlapping animals to this character. The offsets are not
// normalised, so two animals at equal distances on opposite sides cancel out. The sum is cleared
// first, which also ends an old shove when shoving is switched off.
void ZKCharacterControllerFoundation::gatherGuidanceProxyCollisions()
{
    mShove = ZKUVector3();
    if (!mAnimalShove)
    {
        return;
    }
    hkpAllCdBodyPairCollector& collector = mProxyPairs;
    // The collector is a member and still holds the hits of the last step.
    collector.reset();
    mpPhantom->getPenetrations(collector);
    ZKUVector3 const own = ZKHavokUtil::toEngine(mpPhantom->getTransform().m_translation);
    for (int i = 0; i < collector.getNumHits(); ++i)
    {
        hkpCollidable const* const other = collector.getHit(i).m_rootCollidableB;
        hkpWorldObject const* const object = other != nullptr ? other->getOwner() : nullptr;
        unsigned int const guid = object != nullptr ? ZKHavokUtil::ownerGUID(*object) : 0;
        IZKEntity const* const them = guid != 0 ? mEntities.getEntityByGUID(guid) : nullptr;
        if (them == nullptr || guid == getParent().getGUID() || !them->getBool(kAnimalFlagToken, false))
        {
            continue;
        }
        ZKUVector3 const away = own - ZKHavokUtil::toEngine(other->getTransform().m_translation);
        mShove += ZKUVector3(away.x, 0.0f, away.z);
    }
}

// Tells each entity overlapping the bump phantom that it was bumped, and from which side. The
// message goes to the other entity, with this character as the first party, and is repeated for as
// long as the overlap lasts.
void ZKCharacterControllerFoundation::gatherBumpCollisions()
{
    IZKEntity* const owner = entity();
    if (mpBumpPhantom == nullptr || !mBumpEnabled || mMovementDisabled || owner == nullptr)
    {
        return;
    }
    hkpAllCdBodyPairCollector& collector = mBumpPairs;
    collector.reset();
    mpBumpPhantom->getPenetrations(collector);
    ZKUVector3 forward;
    owner->getWorldTransform().getAxisForward(forward);
    ZKUVector3 const position = owner->getWorldTransform().getTranslation();
    for (int i = 0; i < collector.getNumHits(); ++i)
    {
        hkpCollidable const* const other = collector.getHit(i).m_rootCollidableB;
        hkpWorldObject const* const object = other != nullptr ? other->getOwner() : nullptr;
        unsigned int const guid = object != nullptr ? ZKHavokUtil::ownerGUID(*object) : 0;
        IZKEntity* const them = guid != 0 && guid != getParent().getGUID() ? mEntities.getEntityByGUID(guid) : nullptr;
        if (them == nullptr)
        {
            continue;
        }
        // The position of the other object stands in for the contact point, so the category
        // depends on where its origin lies.
        ZKUVector3 const contact = ZKHavokUtil::toEngine(other->getTransform().m_translation);
        int const category = bumpCategory(position, forward, contact);
        if (category == kNoBumpCategory)
        {
            continue;
        }
        ZKUMsgCollision message(ZKUMsg::CollisionDetected);
        message.getFirstParty().mEntity = ZKEntityHandle(owner, &mEntities);
        getLinearVelocity(message.getFirstParty().mLinearVelocity);
        message.getSecondParty().mEntity = ZKEntityHandle(them, &mEntities);
        // Objects that are not rigid bodies, such as another character's phantom, leave the
        // velocity at its default.
        if (auto const* const body = dynamic_cast<hkpRigidBody const*>(object))
        {
            message.getSecondParty().mLinearVelocity = ZKHavokUtil::toEngine(body->getLinearVelocity());
        }
        message.setBumpCategory(category);
        message.setContact(contact, ZKUVector3(), 0.0f, false);
        message.setFlags(ZKUMsgCollision::kProxyMessageFlag);
        getMessageHandler().dispatchTargetedMessage(guid, message);
    }
}

// Sorts a contact into six sectors of 60 degrees around the character, with 0 centred on the
// forward direction. With forward (0, 0, 1), a contact towards +x has an angle of 90, a bearing of
// 270, sector 27 and category 5; one towards -x has bearing 90, sector 9 and category 2; one
// straight behind gets 3.
int ZKCharacterControllerFoundation::bumpCategory(ZKUVector3 const& position, ZKUVector3 const& forward,
                                                  ZKUVector3 const& contact)
{
    ZKUVector3 d = contact - position;
    if (FloatEqual(d.x, 0.0f, kEpsilon) && FloatEqual(d.y, 0.0f, kEpsilon) && FloatEqual(d.z, 0.0f, kEpsilon))
    {
        return kNoBumpCategory;
    }
    d.y = 0.0f;
    ZKUVector3 f(forward.x, 0.0f, forward.z);
    float const dl = d.length();
    float const fl = f.length();
    // A contact exactly above or below has no direction once flattened.
    if (!(dl > 0.0f) || !(fl > 0.0f))
    {
        return kNoBumpCategory;
    }
    d = d * (1.0f / dl);
    f = f * (1.0f / fl);
    // Rounding can carry the dot product just past 1, where acos gives NaN.
    float angle = std::acos(std::clamp(f.dot(d), -1.0f, 1.0f));
    if (f.cross(d).y < 0.0f)
    {
        angle = 2.0f * std::numbers::pi_v<float> - angle;
    }
    float const bearing = 360.0f - angle * 180.0f / std::numbers::pi_v<float>;
    // Straight ahead gives a bearing of 360 and so sector 36; the remainder brings it back to 0.
    int const sector = static_cast<int>(std::floor(bearing / 10.0f)) % 36;
    if (sector < 3 || sector >= 33)
    {
        return 0;
    }
    return 1 + (sector - 3) / 6;
}

// Casts against the terrain filter. The fraction is a share of the ray's length and is useful only
// when the result is true.
bool ZKCharacterControllerFoundation::rayHits(ZKUVector3 const& from, ZKUVector3 const& to, float* fraction) const
{
    hkpWorldRayCastInput input;
    input.m_from = ZKHavokUtil::toKit(from);
    input.m_to = ZKHavokUtil::toKit(to);
    input.m_filterInfo = kTerrainAndAllFilterInfo;
    hkpWorldRayCastOutput output;
    mWorld.castRay(input, output);
    if (fraction != nullptr)
    {
        *fraction = output.m_hitFraction;
    }
    return output.hasHit();
}

// True when the ground is missing below the entity or, for a character not handled as a biped,
// below its base bone. A phantom flagged as in water is never reported as hanging in the air.
bool ZKCharacterControllerFoundation::nothingUnderFoot() const
{
    if (mpPhantom->getProperty(kInWaterProperty).getInt() == 1)
    {
        return false;
    }
    IZKEntity const* const owner = entity();
    ZKUVector3 const at = owner != nullptr ? owner->getWorldTransform().getTranslation() : proxyPosition();
    // Starts from halfway between the entity and proxy heights: with 2 and 2.4 the ray runs from
    // 2.7 down to 1.45.
    ZKUVector3 const from(at.x, 0.5f * (at.y + mpProxy->getPosition().y) + kCharacterFoundationRayLift, at.z);
    if (!rayHits(from, from - ZKUVector3(0.0f, kCharacterFoundationRayLength, 0.0f), nullptr))
    {
        return true;
    }
    if (shouldHandleSupportAsBiped())
    {
        return false;
    }
    ZKUTransform base;
    ZKUVector3 foot = at;
    if (mpBehavior != nullptr && owner != nullptr && mpBehavior->getBoneTransform(0, base))
    {
        foot = base.getTranslation();
        // Only the bone's horizontal place is used; its height varies with the animation.
        foot.y = at.y;
    }
    ZKUVector3 const lifted = foot + ZKUVector3(0.0f, kCharacterFoundationRayLift, 0.0f);
    return !rayHits(lifted, lifted - ZKUVector3(0.0f, kCharacterFoundationRayLength, 0.0f), nullptr);
}

// Combines the proxy's own support state with the ray tests, since either can be wrong at edges.
// In the first two cases push and support are opposites; only the last can ask for a push while
// still calling the character supported.
void ZKCharacterControllerFoundation::isCharacterSupported(bool& needsDownwardPush, bool& supported)
{
    hkpSurfaceInfo surface;
    mpProxy->checkSupport({0.0f, -1.0f, 0.0f, 0.0f}, surface);
    mSurfaceNormal = ZKUVector3(0.0f, 1.0f, 0.0f);
    switch (surface.m_supportedState)
    {
    case hkpSurfaceInfo::SUPPORTED:
        mSurfaceNormal = ZKHavokUtil::toEngine(surface.m_surfaceNormal);
        // A biped on a supporting surface is trusted as it is, while others must also have ground
        // under their base.
        needsDownwardPush = nothingUnderFoot() && !shouldHandleSupportAsBiped();
        supported = !needsDownwardPush;
        break;
    case hkpSurfaceInfo::SLIDING:
    {
        ZKUVector3 const from = proxyPosition();
        float fraction = 1.0f;
        bool const near = rayHits(from, from - ZKUVector3(0.0f, kCharacterFoundationSlideRay, 0.0f), &fraction) &&
                          fraction < kCharacterFoundationSlideRay;
        needsDownwardPush = !near;
        supported = near;
        break;
    }
    default:
        needsDownwardPush = true;
        supported = !nothingUnderFoot();
        break;
    }
}

// Moves the proxy and then works through the contacts found at its start position: triggers first,
// slides after. Triggers are kept apart from ordinary hits by the collector, which is given the
// property that marks them.
void ZKCharacterControllerFoundation::integrate(ZKUVector3& velocity, hkStepInfo const& step)
{
    mpProxy->setLinearVelocity(ZKHavokUtil::toKit(velocity));
    ZKObjectIdentifyingPointCollector cast(kTriggerShapeProperty);
    ZKObjectIdentifyingPointCollector start(kTriggerShapeProperty);
    mpProxy->integrateWithCollectors(step, mWorld.getGravity(), cast, start);
    ZKUVector3 const moved = ZKHavokUtil::toEngine(mpProxy->getLinearVelocity());
    for (int i = 0; i < start.getNumIdentified(); ++i)
    {
        ZKObjectIdentifyingPointCollector::Identified const& trigger = start.getIdentified(i);
        // A negative distance means the character is inside the trigger, not merely close to it.
        if (trigger.contact.getDistance() < 0.0f)
        {
            mTriggers.sendTriggerMessage(ZKHavokUtil::ownerGUID(*trigger.object), parent(),
                                         ZKStringToken(trigger.object->getName()), moved);
        }
    }
    if (!okToSendSlideMessageWhenFalling())
    {
        return;
    }
    for (int i = 0; i < start.getNumHits(); ++i)
    {
        hkpCollidable const* const other = start.getHit(i).m_rootCollidableB;
        if (other != nullptr && other->getOwner() != nullptr && other->getOwner()->hasProperty(kSlideSurfaceProperty))
        {
            handleSlide(start.getHit(i).m_contact);
        }
    }
}

// Marks the entity as sliding when the contact is close, low on the body and closer to level
// ground than to a wall.
void ZKCharacterControllerFoundation::handleSlide(hkContactPoint const& contact)
{
    IZKEntity* const owner = entity();
    hkVector4 const& n = contact.getNormal();
    if (owner == nullptr || !(contact.getDistance() < kCharacterFoundationSlideDistance) ||
        !(contact.getPosition().y < owner->getWorldTransform().getTranslation().y + kCharacterFoundationSlideHeight) ||
        !(n.y * n.y > n.x * n.x + n.z * n.z))
    {
        return;
    }
    owner->setProperty(kPhysicsSlidingToken, true, kCharacterFoundationFlagBucket);
    dispatchToOwner(ZKAMsg::AnimalOnSlide);
}

void ZKCharacterControllerFoundation::postIntegrate(ZKUVector3&, hkStepInfo const&)
{
    if (mInWater)
    {
        // The next water step starts from the vertical velocity the proxy really ended with, so
        // the float velocity does not build up against an obstacle.
        mWaterVerticalVelocity = mpProxy->getLinearVelocity().y;
    }
    mOutputPosition = proxyPosition();
    mControllerTransform.setTranslation(mOutputPosition);
}
