/*
 * Moves a behaviour-driven character through the physics world, either by stepping its character
 * proxy or by dragging the proxy after a tracked position, which a ragdoll can supply. The
 * constructor settles bone names and ragdoll before the physics body, then adds a capsule manager
 * for climbers and a buoyancy calculator for swimmers. Physics command messages switch the shared
 * state: mProxyIntegrate, mApplyGravity and ragdoll tracking. In a step, preIntegrate follows the
 * ragdoll and adjusts the velocity, integrate moves the proxy, and postIntegrate sets the output
 * position. The character's world-from-model transform is the link to the animation.
 */
#include "animation/behaviour/ZKBehaviorCharacterController.h"

#include "animation/IZKBehaviorComponent.h"
#include "animation/behaviour/ZKBehaviorComponentBase.h"
#include "animation/behaviour/ZKCapsuleManager.h"
#include "animation/behaviour/hkbSimpleCharacter.h"
#include "animkit/hkaPose.h"
#include "animkit/hkaSkeleton.h"
#include "animkit/hkaSkeletonUtils.h"
#include "behaviour/hkbCharacterSetup.h"
#include "behaviour/hkbRagdollController.h"
#include "behaviour/hkbRagdollUtils.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"
#include "core/message/ZKUMsgGamePhysics.h"
#include "entity/IZKEntity.h"
#include "physics/IZKHavokPhysicsWorld.h"
#include "physics/ZKCustomShapeProperties.h"
#include "physics/havok/ZKBuoyancyCalculator.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpCapsuleShape.h"
#include "physkit/hkpCharacterProxy.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSimpleShapePhantom.h"
#include "physkit/hkpWorld.h"
#include "physkit/hkpWorldRayCastInput.h"
#include "physkit/hkpWorldRayCastOutput.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "render/scene/IZKGSceneAnimation.h"

#include <cmath>
#include <vector>

namespace
{
constexpr eAllocBucket kBehaviorCharacterControllerBucket = static_cast<eAllocBucket>(15);
} // namespace

ZKBehaviorCharacterController::ZKBehaviorCharacterController(
    IZKUMessageHandler& handler, ZKEntityHandle const& entity, IZKEntityMgr const& entities,
    IZKHavokPhysicsWorld& world, IZKGSceneAnimation* sceneAnimation, eControllerType type,
    hkpShape const* proxyShape, hkTransform const& proxyTransform, hkpShape const* bumpShape,
    hkTransform const& bumpTransform)
    : ZKCharacterControllerFoundation(handler, entity, entities, *world.getWorld(), type, proxyShape, proxyTransform,
                                      bumpShape, bumpTransform, sceneAnimation),
      mPhysicsWorld(world), mpSceneAnimation(sceneAnimation), mBaseBoneName("Pelvis"), mHeadBoneName("Head")
{
    mRagdollOffset.setIdentity();
    if (IZKEntity const* const owner = this->entity())
    {
        // The entity may name its own bones; the names set in the initialiser list are passed as
        // the defaults.
        mBaseBoneName = owner->getStringToken(kClimberBaseBoneNameToken, mBaseBoneName);
        mHeadBoneName = owner->getStringToken(kClimberHeadBoneNameToken, mHeadBoneName);
    }
    initializeRagdoll();
    if (!createPhysicsBody())
    {
        // Leaving here means no capsule manager and no buoyancy calculator, so later uses of
        // either pointer have to test it first.
        return;
    }
    hkbSimpleCharacter* const simple = character();
    hkaSkeleton const* const skeleton =
        simple != nullptr && simple->getSetup() != nullptr ? simple->getSetup()->m_animationSkeleton : nullptr;
    if (isClimber() && skeleton != nullptr)
    {
        int const base = hkaSkeletonUtils::findBoneWithName(*skeleton, mBaseBoneName.getStr().c_str());
        int const head = hkaSkeletonUtils::findBoneWithName(*skeleton, mHeadBoneName.getStr().c_str());
        // The cast is valid only for a shape whose type is capsule; for another shape, or none,
        // the manager receives null.
        auto const* const capsule = getCurrentShape() != nullptr && getCurrentShape()->getType() == HK_SHAPE_CAPSULE
                                        ? static_cast<hkpCapsuleShape const*>(getCurrentShape())
                                        : nullptr;
        mpCapsules = new (kBehaviorCharacterControllerBucket)
            ZKCapsuleManager(capsule, simple, *getGuidancePhantom(), base, head);
    }
    // preIntegrate repeats this condition before it uses the calculator, so the two have to change
    // together.
    if (isSwimmer() && !appliesBuoyancy())
    {
        mpBuoyancy = new (kBehaviorCharacterControllerBucket) ZKBuoyancyCalculator(*getGuidancePhantom(), this->world());
    }
}

ZKBehaviorCharacterController::~ZKBehaviorCharacterController()
{
    delete mpCapsules;
    delete mpBuoyancy;
}

hkbSimpleCharacter* ZKBehaviorCharacterController::character() const
{
    // The cast gives null for a missing behaviour and for one not built on
    // ZKBehaviorComponentBase, so callers must test the result.
    auto const* const component = dynamic_cast<ZKBehaviorComponentBase const*>(behavior());
    return component != nullptr ? component->getCharacter() : nullptr;
}

bool ZKBehaviorCharacterController::isSwimmer() const
{
    // The property is read on each call, whereas the calculator is made only in the constructor.
    // An entity that turns swimmer later has none, which the null test in preIntegrate covers.
    IZKEntity const* const owner = entity();
    return owner != nullptr && owner->getBool(kIsSwimmerToken, false);
}

bool ZKBehaviorCharacterController::isClimber() const
{
    IZKEntity const* const owner = entity();
    return owner != nullptr && owner->getBool(kIsClimberToken, false);
}

void ZKBehaviorCharacterController::initializeRagdoll()
{
    hkbSimpleCharacter* const simple = character();
    hkbRagdollController* const controller = simple != nullptr ? simple->getRagdollController() : nullptr;
    // Null is an ordinary result for a character without a ragdoll; the tracking methods test for
    // it.
    mpRagdoll = controller != nullptr ? controller->getRagdoll() : nullptr;
    if (mpRagdoll == nullptr)
    {
        return;
    }
    hkbRagdollUtils::initCollisionFilterInfo(mpRagdoll, kRagdollFilterInfo, kRagdollFilterInfo);
    hkbRagdollUtils::optimizeRagdollInertia(mpRagdoll);
    hkbRagdollUtils::turnOffRagdollConstraintFriction(mpRagdoll);
    for (hkpRigidBody* const body : mpRagdoll->getRigidBodyArray())
    {
        body->setCollisionFilterInfo(kRagdollFilterInfo);
        if (body->getWorld() != nullptr)
        {
            // A body already in a world may have collision pairs made under its old filter, so the
            // world has to filter it again. A body outside a world has none.
            mPhysicsWorld.updateCollisionFilterOnEntity(body);
        }
    }
}

hkpShape* ZKBehaviorCharacterController::createShapeForProxy(hkpShape const& source)
{
    hkbSimpleCharacter* const simple = character();
    // Only a climber with a character gets a capsule built from its bones; others keep the
    // foundation's shape.
    if (!isClimber() || simple == nullptr)
    {
        return ZKCharacterControllerFoundation::createShapeForProxy(source);
    }
    hkaSkeleton const* const skeleton = simple->getSetup() != nullptr ? simple->getSetup()->m_animationSkeleton : nullptr;
    int const base = skeleton != nullptr
                         ? hkaSkeletonUtils::findBoneWithName(*skeleton, mBaseBoneName.getStr().c_str())
                         : -1;
    int const head = skeleton != nullptr
                         ? hkaSkeletonUtils::findBoneWithName(*skeleton, mHeadBoneName.getStr().c_str())
                         : -1;
    // Both bones are needed to build the capsule. A missing skeleton gives -1 for each and so
    // takes the same fallback.
    if (base < 0 || head < 0)
    {
        return ZKCharacterControllerFoundation::createShapeForProxy(source);
    }
    return ZKCapsuleManager::createCapsuleForCharacter(simple, base, head);
}

void ZKBehaviorCharacterController::processMessage(ZKUMessage const& message)
{
    auto const* const command = dynamic_cast<ZKUMsgGamePhysics const*>(&message);
    // Both the class and the type id must match; other messages go on to the foundation.
    if (command == nullptr || message.getTypeId() != ZKUMsg::GamePhysics)
    {
        ZKCharacterControllerFoundation::processMessage(message);
        return;
    }
    // A physics command for another entity is dropped here and does not reach the foundation.
    if (command->getEntity().getGUID() != getParent().getGUID())
    {
        return;
    }
    std::string const name = command->getCommand().getStr().c_str();
    if (name == "ProxyOn")
    {
        setProxyIntegrate(true);
        setRagdollTracking(false);
    }
    else if (name == "ProxyOff")
    {
        setProxyIntegrate(false);
    }
    else if (name == "CollisionOn" && isGuidanceDisabled())
    {
        // setProxyIntegrate does nothing without a proxy, so guidance is enabled first.
        // CollisionOff runs the two steps in the opposite order for the same reason.
        enableGuidanceProxy();
        setProxyIntegrate(true);
        setRagdollTracking(false);
        mApplyGravity = true;
    }
    else if (name == "CollisionOff" && !isGuidanceDisabled())
    {
        setProxyIntegrate(false);
        disableGuidanceProxy();
        mApplyGravity = false;
    }
    else if (name == "TrackRagdollOn" && !isRagdollTracked())
    {
        setRagdollTracked(true);
        beginRagdollTracking();
    }
    else if (name == "TrackRagdollOff")
    {
        setRagdollTracking(false);
        setProxyIntegrate(true);
    }
    else if (name == "ApplyGravityOn" || name == "ApplyGravityOff")
    {
        mApplyGravity = name == "ApplyGravityOn";
    }
}

void ZKBehaviorCharacterController::setProxyIntegrate(bool on)
{
    hkpCharacterProxy* const proxy = getGuidanceProxy();
    // Without a proxy the request is dropped and mProxyIntegrate keeps its old value.
    if (on == mProxyIntegrate || proxy == nullptr)
    {
        return;
    }
    mProxyIntegrate = on;
    hkpCharacterProxyCinfo info;
    proxy->getCinfo(info);
    if (on && info.m_refreshManifoldInCheckSupport)
    {
        info.m_refreshManifoldInCheckSupport = false;
        // The current position goes into the info before it is applied, so that the update leaves
        // the proxy where it stands.
        info.m_position = proxy->getPosition();
        proxy->updateFromCinfo(info);
    }
    else if (!on)
    {
        // With this flag set, the proxy's support check refreshes the contact manifold itself;
        // switching integration on clears it again.
        info.m_refreshManifoldInCheckSupport = true;
        info.m_position = proxy->getPosition();
        proxy->updateFromCinfo(info);
    }
    markGuidanceDisabled(!on);
}

void ZKBehaviorCharacterController::setRagdollTracking(bool on)
{
    hkbSimpleCharacter* const simple = character();
    // Acts only on the change from tracked to untracked, so the flag must still hold its old value
    // here and is set last.
    if (!on && isRagdollTracked() && mpRagdoll != nullptr && simple != nullptr)
    {
        // Hands the ragdoll's final pose to the model, with its full rotation, whereas
        // trackRagdoll keeps only the heading.
        simple->getWorldFromModel().setMul(ragdollRootTransform(), mRagdollOffset);
    }
    setRagdollTracked(on);
}

hkQsTransform ZKBehaviorCharacterController::ragdollRootTransform() const
{
    hkQsTransform root;
    // Identity stands in when there is no ragdoll or it has no bones, so callers can multiply by
    // the result without a test.
    root.setIdentity();
    if (mpRagdoll != nullptr && mpRagdoll->getNumBones() > 0)
    {
        root.setFromTransformNoScale(mpRagdoll->getRigidBodyOfBone(0)->getTransform());
    }
    return root;
}

bool ZKBehaviorCharacterController::trackedRagdollPosition(ZKUVector3& out) const
{
    if (mpRagdoll == nullptr || mpRagdoll->getNumBones() == 0)
    {
        return false;
    }
    // Reports the root body's own position, without the model offset; out stays untouched when the
    // result is false.
    out = ZKHavokUtil::toEngine(ragdollRootTransform().m_translation);
    return true;
}

void ZKBehaviorCharacterController::beginRagdollTracking()
{
    hkbSimpleCharacter* const simple = character();
    if (simple == nullptr)
    {
        return;
    }
    mTrackedPosition = ZKHavokUtil::toEngine(simple->getWorldFromModel().m_translation);
    // A climber keeps this identity offset, so its model follows the root body directly.
    mRagdollOffset.setIdentity();
    if (!isClimber() && mpRagdoll != nullptr)
    {
        // The offset is inverse(root) * model, so root * offset gives the model back. With no
        // rotation, a root at (0, 1, 0) and a model at the origin give (0, -1, 0); when the root
        // moves to (3, 1, 2), the model comes out at (3, 0, 2).
        mRagdollOffset.setMulInverseMul(ragdollRootTransform(), simple->getWorldFromModel());
    }
    // Speed left from an earlier drag would otherwise feed into the first smoothed step.
    mDraggedVelocity = ZKUVector3();
    if (isClimber() && mpCapsules != nullptr && mpSceneAnimation != nullptr &&
        mpSceneAnimation->getBasePose() != nullptr)
    {
        // The capsule is fitted to the pose once here, because preIntegrate skips its update while
        // the ragdoll is tracked.
        mpCapsules->updateCapsuleFromPose(*mpSceneAnimation->getBasePose(), &world(), true);
    }
}

void ZKBehaviorCharacterController::trackRagdoll()
{
    hkbSimpleCharacter* const simple = character();
    if (simple == nullptr || mpRagdoll == nullptr)
    {
        return;
    }
    hkQsTransform const root = ragdollRootTransform();
    hkQsTransform t;
    t.setMul(root, mRagdollOffset);
    // The forward axis has to be taken before the rotation is overwritten on the next line.
    hkVector4 const forward = t.m_rotation.rotate({0.0f, 0.0f, 1.0f, 0.0f});
    // Keeps only the heading about the vertical axis, so a tumbling ragdoll does not tilt the
    // model. Forward (0, 0, 1) gives angle 0, and (1, 0, 0) gives atan2(1, 0), a quarter turn.
    t.m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, std::atan2(forward.x, forward.z));
    // x and z come straight from the root body; only the height takes the offset into account.
    t.m_translation = {root.m_translation.x, t.m_translation.y, root.m_translation.z, 0.0f};
    mTrackedPosition = ZKHavokUtil::toEngine(t.m_translation);
    simple->getWorldFromModel() = t;
}

void ZKBehaviorCharacterController::syncIntoPhysics()
{
    IZKEntity* const owner = entity();
    // Read once, so that the steps before and after the foundation's sync act on the same answer.
    bool const teleported = owner != nullptr && owner->getBool(kJustTeleportedToken, false);
    if (teleported)
    {
        if (isRagdollTracked())
        {
            // Ending the tracking writes the ragdoll's pose into the model transform, so it has to
            // come before the foundation's sync.
            setRagdollTracking(false);
        }
        else if (isGuidanceDisabled())
        {
            enableGuidanceProxy();
        }
    }
    ZKCharacterControllerFoundation::syncIntoPhysics();
    if (teleported)
    {
        // After a teleport the character is back under gravity and proxy integration, whatever
        // earlier commands had switched off.
        mApplyGravity = true;
        setProxyIntegrate(true);
    }
}

void ZKBehaviorCharacterController::preIntegrate(ZKUVector3& velocity, hkStepInfo const& step)
{
    if (isRagdollTracked())
    {
        // Comes first because it moves the model transform and mTrackedPosition, which the rest of
        // the step builds on.
        trackRagdoll();
    }
    if (isClimber())
    {
        if (mpCapsules != nullptr && !isRagdollTracked() && mpSceneAnimation != nullptr &&
            mpSceneAnimation->getBasePose() != nullptr)
        {
            mpCapsules->updateCapsuleFromPose(*mpSceneAnimation->getBasePose(), &world(), false);
        }
        if (mApplyGravity)
        {
            ZKCharacterControllerFoundation::preIntegrate(velocity, step);
            // On nearly level ground a climber with practically no vertical speed gets the snap
            // velocity instead. The tolerance of 0.00001 leaves real vertical movement alone.
            if (std::fabs(velocity.y) < 0.00001f && surfaceNormal().y > kFlatGroundNormalY)
            {
                velocity.y = kClimberSnapVelocity;
            }
        }
        // Climbers stop here and take no part in the buoyancy below.
        return;
    }
    // Saved before the foundation can change the velocity; the buoyancy step starts from this
    // vertical speed.
    ZKUVector3 const incoming = velocity;
    bool const ownBuoyancy = isSwimmer() && !appliesBuoyancy();
    if (ownBuoyancy)
    {
        // The water state is carried by a property on the guidance phantom, where 1 means in
        // water.
        setInWater(getGuidancePhantom()->getProperty(kInWaterProperty).getInt() == 1);
    }
    if (mApplyGravity)
    {
        ZKCharacterControllerFoundation::preIntegrate(velocity, step);
    }
    if (ownBuoyancy && isInWater() && mpBuoyancy != nullptr)
    {
        float const remembered = velocity.y;
        hkVector4 v = ZKHavokUtil::toKit(velocity);
        // Buoyancy works from the vertical speed before the foundation's step but keeps its
        // horizontal result.
        v.y = incoming.y;
        mpBuoyancy->updateVelocityForProxyInWater(v, step);
        velocity = ZKHavokUtil::toEngine(v);
        // The exact comparison detects that buoyancy left y alone. With 0 coming in and -0.2 from
        // the foundation, a supported swimmer gets -0.2 back if buoyancy returns 0, while a
        // returned 0.3 stays.
        if (isSupported() && velocity.y == incoming.y)
        {
            velocity.y = remembered;
        }
    }
}

void ZKBehaviorCharacterController::integrate(ZKUVector3& velocity, hkStepInfo const& step)
{
    if (mProxyIntegrate)
    {
        ZKCharacterControllerFoundation::integrate(velocity, step);
        return;
    }
    ZKUVector3 const d = mTrackedPosition - proxyPosition();
    // The gap divided by the time step is the speed that would close it in one step; kSmoothing
    // scales that and the part kept from the last step. A gap of 0.1 at 60 steps a second
    // contributes 6 times kSmoothing.
    mDraggedVelocity = d * (kSmoothing * step.m_invDeltaTime) + mDraggedVelocity * kSmoothing;
    // The caller's velocity is left unchanged on this path; the drag uses its own.
    ZKCharacterControllerFoundation::integrate(mDraggedVelocity, step);
    // Collisions can stop the proxy short, so the position it really reached becomes the tracked
    // one.
    mTrackedPosition = proxyPosition();
    if (hkpCharacterProxy* const proxy = getGuidanceProxy())
    {
        // The drag speed lives in mDraggedVelocity and must not stay in the proxy as motion of its
        // own.
        proxy->setLinearVelocity({});
    }
}

void ZKBehaviorCharacterController::postIntegrate(ZKUVector3& velocity, hkStepInfo const& step)
{
    hkbSimpleCharacter* const simple = character();
    if (isClimber() && mpCapsules != nullptr && simple != nullptr)
    {
        // Done in both modes, because the capsule has to follow the model transform whether the
        // proxy is stepped or dragged.
        mpCapsules->reorientCapsuleTransform(simple->getWorldFromModel(), &world());
    }
    if (mProxyIntegrate)
    {
        ZKCharacterControllerFoundation::postIntegrate(velocity, step);
        return;
    }
    // Without a character both inputs of the blend are equal, and the output is simply
    // mTrackedPosition.
    ZKUVector3 const translation =
        simple != nullptr ? ZKHavokUtil::toEngine(simple->getWorldFromModel().m_translation) : mTrackedPosition;
    // Blends the proxy's position with the model's to soften the output, while the controller
    // transform below takes the unblended position.
    outputPosition() = mTrackedPosition * kSmoothing + translation * (1.0f - kSmoothing);
    controllerTransform().setTranslation(mTrackedPosition);
}

void ZKBehaviorCharacterController::isCharacterSupported(bool& needsDownwardPush, bool& supported)
{
    if (!isRagdollTracked())
    {
        ZKCharacterControllerFoundation::isCharacterSupported(needsDownwardPush, supported);
        // The ray test below is only for a tracked ragdoll. That path does not write
        // needsDownwardPush, so the caller has to initialise it.
        return;
    }
    // Starting 0.5 above the tracked position lets the ray meet ground level with it. The length
    // is measured from this raised start: a threshold of 2 reaches 1.5 below the tracked position.
    ZKUVector3 const from = mTrackedPosition + ZKUVector3(0.0f, 0.5f, 0.0f);
    hkpWorldRayCastInput input;
    input.m_from = ZKHavokUtil::toKit(from);
    input.m_to = ZKHavokUtil::toKit(from - ZKUVector3(0.0f, fallingDistanceThreshold(), 0.0f));
    input.m_filterInfo = kRagdollRayFilterInfo;
    hkpWorldRayCastOutput output;
    world().castRay(input, output);
    // A hit is not enough: the surface must also face upward far enough, so a steep slope does not
    // count as support.
    supported = output.hasHit() && output.m_normal.y >= kRagdollRayThreshold;
}

bool ZKBehaviorCharacterController::okToSendSlideMessageWhenFalling() const
{
    // Only a climber that is following its ragdoll holds the message back.
    return !(isClimber() && isRagdollTracked());
}

bool ZKBehaviorCharacterController::shouldHandleSupportAsBiped() const
{
    return isClimber();
}
