#pragma once
#include "animkit/hkQsTransform.h"
#include "core/string/ZKStringToken.h"
#include "physics/havok/ZKCharacterControllerFoundation.h"

class IZKHavokPhysicsWorld;
class ZKBuoyancyCalculator;
class ZKCapsuleManager;
class hkaRagdollInstance;
class hkbSimpleCharacter;

// The character proxy of an animal played by its behaviour graph. On top of the foundation it obeys
// the graph's physics commands ("GamePhysics" aimed at its entity), follows the ragdoll while the
// animal is limp (the animated character is placed at the ragdoll's root and the proxy dragged after
// it), keeps a climber's proxy a capsule along its skeleton, and floats swimmers whose water does
// not float them itself. The ragdoll's bodies meet only the terrain and carry the entity's GUID.
class ZKBehaviorCharacterController : public ZKCharacterControllerFoundation
{
public:
    static constexpr unsigned int kRagdollFilterInfo = 19;
    static constexpr float kSmoothing = 0.5f;
    static constexpr float kRagdollRayThreshold = 0.2f;
    static constexpr float kClimberSnapVelocity = -0.25f;
    static constexpr float kFlatGroundNormalY = 0.98f;
    static constexpr unsigned int kRagdollRayFilterInfo = 3;

    // Without a proxy shape the controller has no proxy (the factory's maker refuses such an
    // entity before it gets here).
    ZKBehaviorCharacterController(IZKUMessageHandler& handler, ZKEntityHandle const& entity,
                                  IZKEntityMgr const& entities, IZKHavokPhysicsWorld& world,
                                  IZKGSceneAnimation* sceneAnimation, eControllerType type,
                                  hkpShape const* proxyShape, hkTransform const& proxyTransform,
                                  hkpShape const* bumpShape, hkTransform const& bumpTransform);
    ~ZKBehaviorCharacterController() override;

    void syncIntoPhysics() override;
    void update(float, ZKUTransform const&, ZKUTransform const&) override {}
    void processMessage(ZKUMessage const& message) override;

    bool isProxyIntegrating() const { return mProxyIntegrate; }
    bool isApplyingGravity() const { return mApplyGravity; }
    bool isTrackingRagdoll() const { return isRagdollTracked(); }
    ZKUVector3 const& getDraggedVelocity() const { return mDraggedVelocity; }
    ZKBuoyancyCalculator const* getBuoyancyCalculator() const { return mpBuoyancy; }
    ZKCapsuleManager const* getCapsuleManager() const { return mpCapsules; }
    // Where the proxy is dragged while the ragdoll is followed.
    void setTrackedPosition(ZKUVector3 const& position) { mTrackedPosition = position; }

protected:
    hkpShape* createShapeForProxy(hkpShape const& source) override;
    void preIntegrate(ZKUVector3& velocity, hkStepInfo const& step) override;
    void integrate(ZKUVector3& velocity, hkStepInfo const& step) override;
    void postIntegrate(ZKUVector3& velocity, hkStepInfo const& step) override;
    void isCharacterSupported(bool& needsDownwardPush, bool& supported) override;
    bool okToSendSlideMessageWhenFalling() const override;
    bool shouldHandleSupportAsBiped() const override;
    bool trackedRagdollPosition(ZKUVector3& out) const override;

private:
    hkbSimpleCharacter* character() const;
    bool isSwimmer() const;
    bool isClimber() const;
    void initializeRagdoll();
    void setProxyIntegrate(bool on);
    void setRagdollTracking(bool on);
    void beginRagdollTracking();
    void trackRagdoll();
    hkQsTransform ragdollRootTransform() const;

    IZKHavokPhysicsWorld& mPhysicsWorld;
    hkaRagdollInstance* mpRagdoll = nullptr;
    hkQsTransform mRagdollOffset;
    ZKUVector3 mTrackedPosition;
    IZKGSceneAnimation* mpSceneAnimation;
    bool mApplyGravity = true;
    bool mProxyIntegrate = true;
    ZKStringToken mBaseBoneName;
    ZKStringToken mHeadBoneName;
    ZKCapsuleManager* mpCapsules = nullptr;
    ZKUVector3 mDraggedVelocity;
    ZKBuoyancyCalculator* mpBuoyancy = nullptr;
};
