#pragma once
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/ZKUListener.h"
#include "physics/havok/ZKHavokEntityPhysicsData.h"
#include "physics/havok/ZKHavokTriggerMessageSender.h"
#include "physics/havok/ZKWaterSurfaceFinder.h"
#include "physkit/hkStepInfo.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkTransform.h"

class IZKBehaviorComponent;
class IZKEntity;
class IZKEntityMgr;
class IZKGSceneAnimation;
class ZKHavokProxyListener;
class hkContactPoint;
class hkpCharacterProxy;
class hkpShape;
class hkpSimpleShapePhantom;
class hkpWorld;

// An animal in the physics world: a character proxy whose shape phantom (layer "Guidance") is
// moved by the animal's animated motion. Each frame the entity's transform goes into the phantom;
// each step the proxy is integrated with the velocity asked for, after deciding whether the animal
// stands, slides, falls or floats and adding the matching downward speed; afterwards the proxy's
// position goes back into the entity. Falls and landings, water, slides, kill planes, bumps and
// shoves between animals are told as messages. The concrete controller builds the proxy at the end
// of its own construction (createPhysicsBody), so its own proxy shape is used.
class ZKCharacterControllerFoundation : public ZKHavokEntityPhysicsData, public ZKUListener
{
public:
    static constexpr unsigned int kGuidanceFilterInfo = 2;
    static constexpr unsigned int kBumpFilterInfo = 8;
    static constexpr unsigned int kKillPlaneFilterInfo = 12;
    static constexpr unsigned int kTerrainAndAllFilterInfo = 31;
    static constexpr float kCharacterStrength = 5000.0f;
    static constexpr float kCharacterMass = 1.0f;
    static constexpr float kMaxSlope = 0.87266463f;
    static constexpr float kDefaultFallingDistance = 1.75f;
    static constexpr float kSnapDownVelocity = -10.0f;
    static constexpr float kFirstFallVelocity = -1.0f;
    static constexpr float kFallIncrement = -0.15f;
    static constexpr float kPenetrationLimit = 0.1f;
    static constexpr float kFloatDepth = 0.7f;
    static constexpr float kInWaterTimerMax = 0.5f;
    // A tracked ragdoll less deep than this under the water's surface is out of the water.
    static constexpr float kRagdollInWaterDepth = 0.25f;
    static constexpr float kVerticalRequest = 0.01f;
    static constexpr unsigned int kSettlingSyncs = 5;
    static constexpr unsigned int kTeleportGraceSteps = 120;
    // No bump category: the contact is at the entity's own position.
    static constexpr int kNoBumpCategory = -1;

    ~ZKCharacterControllerFoundation() override;

    void addObjectToWorld(ZKUTransform const& transform) override;
    void removeObjectFromWorld() override;
    bool hasCharacterProxy() const override { return true; }
    void syncFromPhysics() override;
    void syncIntoPhysics() override;
    void getLinearVelocity(ZKUVector3& out) const override;
    void getAngularVelocity(ZKUVector3& out) const override { out = ZKUVector3(); }
    // One physics step of the proxy towards desiredPosition; answers where it got. A step of no
    // time or a velocity or position that is not finite integrates nothing.
    ZKUVector3 integrateProxy(ZKUVector3 const& desiredPosition, ZKUVector3 const& velocity,
                              hkStepInfo const& step) override;
    void processMessage(ZKUMessage const& message) override;

    // Moves the phantom unless movement is disabled.
    void setPosition(ZKUVector3 const& position);
    hkpCharacterProxy* getGuidanceProxy() const { return mpProxy; }
    hkpSimpleShapePhantom* getGuidancePhantom() const { return mpPhantom; }
    hkpSimpleShapePhantom* getBumpPhantom() const { return mpBumpPhantom; }
    hkpShape const* getCurrentShape() const { return mpCurrentShape; }
    bool isGuidanceDisabled() const { return mGuidanceDisabled; }
    bool isSupported() const { return mSupported; }
    bool isInWater() const { return mInWater; }
    float getFallVelocity() const { return mFallVelocity; }
    bool isInTeleportGrace() const { return mTeleportGrace; }

    void enableGuidanceProxy();
    void disableGuidanceProxy();

    // The bump category of a contact seen from an entity at position facing forward: 0 dead ahead,
    // then 1 to 5 clockwise in 60 degree sectors; kNoBumpCategory at the entity's own position.
    static int bumpCategory(ZKUVector3 const& position, ZKUVector3 const& forward, ZKUVector3 const& contact);

protected:
    ZKCharacterControllerFoundation(IZKUMessageHandler& handler, ZKEntityHandle const& entity,
                                    IZKEntityMgr const& entities, hkpWorld& world, eControllerType type,
                                    hkpShape const* proxyShape, hkTransform const& proxyTransform,
                                    hkpShape const* bumpShape, hkTransform const& bumpTransform,
                                    IZKGSceneAnimation* sceneAnimation);

    // Builds the proxy (and the bump phantom) from the source shape; false, with no proxy, when the
    // shape gives none.
    bool createPhysicsBody();
    // A new proxy shape made from source (one reference for the caller); null when its kind gives none.
    virtual hkpShape* createShapeForProxy(hkpShape const& source);
    virtual void preIntegrate(ZKUVector3& velocity, hkStepInfo const& step);
    virtual void integrate(ZKUVector3& velocity, hkStepInfo const& step);
    virtual void postIntegrate(ZKUVector3& velocity, hkStepInfo const& step);
    virtual void isCharacterSupported(bool& needsDownwardPush, bool& supported);
    virtual bool okToSendSlideMessageWhenFalling() const { return true; }
    // Where the ragdoll's root is while it is tracked; false when there is no ragdoll to ask.
    virtual bool trackedRagdollPosition(ZKUVector3& out) const
    {
        (void)out;
        return false;
    }
    virtual bool shouldHandleSupportAsBiped() const { return false; }

    // A copy of shape scaled by scale (one reference for the caller), never the shape itself:
    // spheres, boxes, capsules, convex vertices and convex translates of them; null for other kinds.
    static hkpShape* copyShape(hkpShape const& shape, float scale);

    IZKEntity* entity() const;
    hkpWorld& world() const { return mWorld; }
    IZKBehaviorComponent* behavior() const { return mpBehavior; }
    IZKEntityMgr const& entities() const { return mEntities; }
    float entityScale() const { return mEntityScale; }
    float fallingDistanceThreshold() const { return mFallingDistance; }
    ZKUVector3 const& surfaceNormal() const { return mSurfaceNormal; }
    ZKUVector3 proxyPosition() const;
    void setInWater(bool inWater) { mInWater = inWater; }
    // The flag alone: the phantom stays where it is.
    void markGuidanceDisabled(bool disabled) { mGuidanceDisabled = disabled; }
    bool appliesBuoyancy() const { return mApplyBuoyancy; }
    bool isRagdollTracked() const { return mRagdollTracking; }
    void setRagdollTracked(bool tracked) { mRagdollTracking = tracked; }
    ZKUTransform& controllerTransform() { return mControllerTransform; }
    ZKUVector3& outputPosition() { return mOutputPosition; }

private:
    void createGuidanceProxy(hkpShape const& shape);
    void createBumpShape();
    void setupProxyForSubmersionDetection();
    void setupProxyForSwimming();
    void writeRadii();
    void subscribe(bool on);
    void dispatchToOwner(unsigned int type);
    bool hasMotion() const;
    void applyOptionalDownwardVelocity(ZKUVector3& velocity);
    void applyFallTransitions(bool standing, ZKUVector3 const& incoming, ZKUVector3& velocity);
    void applyWaterVelocity(ZKUVector3& velocity, float dt, bool swimRequest);
    void sendInWaterMessages();
    // A buoyant animal with its own capsule swims in a capsule carried by its root bone, and gets
    // its standing capsule back out of the water; a shape that would sink into the world is refused.
    void updateSwimShape(bool swimRequest);
    // Puts shape on the phantom unless it then penetrates deeper than the limit.
    void trySetShape(hkpShape const& shape);
    void gatherGuidanceProxyCollisions();
    void gatherBumpCollisions();
    bool nothingUnderFoot() const;
    bool rayHits(ZKUVector3 const& from, ZKUVector3 const& to, float* fraction) const;
    // The deepest penetration of the phantom (negative inside), and whether it touches a kill plane.
    float deepestPenetration(bool* killPlane) const;
    void handleSlide(hkContactPoint const& contact);
    // Turns the transform about the vertical so that its forward axis follows the body's line from
    // pelvis to head; unchanged without a behaviour component or either bone.
    void turnAlongBody(ZKUTransform& transform) const;

    hkpCharacterProxy* mpProxy = nullptr;
    ZKHavokProxyListener* mpListener = nullptr;
    ZKHavokTriggerMessageSender mTriggers;
    hkpWorld& mWorld;
    IZKEntityMgr const& mEntities;
    ZKWaterSurfaceFinder mSurfaces;
    hkpSimpleShapePhantom* mpPhantom = nullptr;
    bool mGuidanceDisabled = false;
    ZKUTransform mControllerTransform;
    hkTransform mLastReadBack;
    bool mReadBack = false;
    // The pairs the proxy and the bump overlap, kept between steps so that a crowd larger than
    // their inline room costs no allocation once met.
    hkpAllCdBodyPairCollector mProxyPairs;
    hkpAllCdBodyPairCollector mBumpPairs;
    hkpShape* mpStandingShape = nullptr;
    hkpShape const* mpCurrentShape = nullptr;
    hkpShape const* mpSourceShape = nullptr;
    bool mWasSupported = true;
    float mFallingDistance = kDefaultFallingDistance;
    float mEntityScale = 1.0f;
    bool mInWater = false;
    float mInWaterTimer = 0.0f;
    float mDepthError = 0.0f;
    bool mApplyBuoyancy = false;
    bool mSwimShapeUninitialised = true;
    // The swim capsule's ends in the root bone's model-space frame, and its radius.
    hkVector4 mSwimEnds[2];
    float mSwimRadius = 0.0f;
    float mWaterVerticalVelocity = 0.0f;
    IZKGSceneAnimation* mpSceneAnimation = nullptr;
    hkpShape const* mpBumpSource = nullptr;
    hkpSimpleShapePhantom* mpBumpPhantom = nullptr;
    ZKUVector3 mOutputPosition;
    ZKUVector3 mShove;
    float mActorCollisionScale = 1.0f;
    bool mAnimalShove = true;
    hkTransform mBumpTransform;
    hkTransform mProxyTransform;
    ZKUVector3 mBumpOffset;
    bool mBumpEnabled = false;
    bool mMovementDisabled = false;
    bool mSupported = false;
    bool mRagdollTracking = false;
    unsigned int mSyncCount = 0;
    unsigned int mFallSteps = 0;
    float mFallVelocity = kFirstFallVelocity;
    ZKUVector3 mSurfaceNormal{0.0f, 1.0f, 0.0f};
    hkTransform mSynced;
    hkTransform mPreviousSynced;
    hkTransform mPreSync;
    ZKUVector3 mDesired;
    bool mNoMotion = false;
    IZKBehaviorComponent* mpBehavior = nullptr;
    bool mTeleportGrace = false;
    bool mTeleportPush = false;
    unsigned int mGraceCount = 0;
};
