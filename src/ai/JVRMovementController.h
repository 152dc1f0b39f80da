#pragma once
#include "ai/JVRAIPlanner.h"
#include "animation/behaviour/ZKHavokDirectionTwist.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUTransform.h"
#include "entity/ZKController.h"

#include <vector>

class IZKBehaviorComponent;
class IZKEntity;
class IZKMovementInfo;
class IZKPropertyMap;
class IZKUTimekeeper;
class ISALReportWriter;
class ZKNavigationManager;
class ZKPropertyKey;
class IZKErrorHandler;
struct JVRMovementTriple;

// Turns an animal's move request (its movement record) into locomotion: it samples the target,
// follows the planner's route, bends the steering point around the pack, runs the route's jumps,
// dives, emerges, climbs and teleports, and writes the result into the behaviour graph and the
// variable table. The steering steps (planner update, stuck reroute, dynamic docking, forced turns
// and pack avoidance) are here too.
class JVRMovementController final : public ZKController
{
public:
    static constexpr float kStuckDistSqrThreshold = 0.25f;
    static constexpr float kStuckRerouteThreshold = 5.2f;
    static constexpr float kPreciseEpsilon = 0.0001f;
    static constexpr float kEpsilon = 0.0055f;
    static constexpr float kDefaultTeleportTime = 0.5f;
    static constexpr float kDefaultLastRadius = 0.5f;
    static constexpr float kPathPredictionTestRadius = 0.3f;
    static constexpr float kDefaultTransitionTimeout = 3.0f;
    static constexpr float kClimbTimeout = 45.0f;
    static constexpr float kTeleportTimeout = 1.0f;
    static constexpr float kHeldTransitionTimeout = 2.0f;
    static constexpr float kCollisionRestoreDelay = 0.2f;
    static constexpr float kTargetSampleInterval = 1.0f;
    static constexpr float kTargetMovedDistSqr = 0.01f;
    static constexpr float kSlowDownDistSqr = 25.0f;
    static constexpr float kDockingMargin = 0.5f;
    static constexpr float kDockDirectionOffset = 5.0f;
    static constexpr float kDeepWaterHeight = 1.0f;
    static constexpr float kJumpOverHeight = 0.3f;
    static constexpr float kForcedTurnCosine = 0.5f;
    static constexpr float kDynamicDockingReachSqrFactor = 100.0f;
    static constexpr float kClimbReach = 7.5f;
    static constexpr float kDefaultStandRadius = 0.1f;
    static constexpr float kPackLookAheadFactor = 3.0f;
    static constexpr float kPackWidthFactor = 3.0f;
    static constexpr float kPackBlend = 0.2f;
    // A restart for a target that merely moved waits while the route still holds this many shapes.
    static constexpr int kRestartRouteLength = 4;

    // reports (may be null) receives the "moving to" and "arrived" lines.
    JVRMovementController(IZKUMessageHandler& bus, unsigned int id, ZKURefCountedPtr<IZKMovementInfo> info,
                          ZKURefCountedPtr<IZKBehaviorComponent> graph, ZKEntityHandle const& entity,
                          IZKUTimekeeper const& time, ZKNavigationManager& navigation, IZKPropertyMap& variableTable,
                          IZKErrorHandler& errors, ISALReportWriter* reports);
    ~JVRMovementController() override;

    void processMessage(ZKUMessage const& message) override;
    void update() override;

    JVRAIPlanner const& getPlanner() const { return mPlanner; }
    JVRAIPlanner& getPlanner() { return mPlanner; }
    bool isMoving() const { return mMoving; }
    bool isInTransition() const { return mInTransition; }
    bool isAligning() const { return mAligning; }
    std::vector<ZKUVector3> const& getPackFrontPoints() const { return mPackFrontPoints; }

private:
    IZKEntity* animal() const { return mEntity.operator->(); }
    bool tableBool(ZKPropertyKey const& key) const;
    void setGraphFloats(JVRMovementTriple const& names, ZKUVector3 const& value, bool zeroHeight = false);
    void sendToAnimal(unsigned int type);
    void addEvent(ZKStringToken const& name);

    void updateTargetPosition();
    void startMove();
    void moveToTarget();
    void calculatePathingPosAndDirection(ZKUVector3& position, ZKUVector3& direction) const;
    void updateMove();
    void updateModeOutputs(bool dockingInProgress);
    void dockWithOffset(bool dockingInProgress);
    void updateSpeedScale();
    void executeTransition();
    void faceJumpLanding(ZKUVector3 const& landing);
    void endTransition(bool success);
    void initiateTeleport(ZKNavRepBridge const& bridge);
    void executeTeleport();
    void setupSlowLocomotion(bool force, bool event);
    void restoreLocomotionState();

    // Steering.
    void plannerUpdate();
    bool checkStuckAndReroute(ZKUVector3 const& position);
    float getTurnRadius();
    bool dynamicDocking(ZKUVector3 const& position, ZKUVector3 const& direction, float turnRadius,
                        eNavShapeType type, bool& inProgress);
    void forcedTurns(ZKUVector3 const& position, ZKUVector3 const& direction, float turnRadius, eNavShapeType type);
    bool finalDestinationHasDirection(ZKUVector3& point, ZKUVector3& facing) const;
    void clearForcedMove(bool align);
    void sendAlignEvent();
    void updatePackInfo();
    void boidsHack();
    void setForcingTurnOrAlign(bool value);

    IZKUMessageHandler& mBus;
    IZKUTimekeeper const& mTime;
    ZKURefCountedPtr<IZKMovementInfo> mInfo;
    ZKURefCountedPtr<IZKBehaviorComponent> mGraph;
    ZKNavigationManager& mNavigation;
    IZKPropertyMap& mVariableTable;
    // Kept alive for the references into it.
    ZKURefCountedPtr<IZKPropertyMap> mVariableTableHold;
    mutable ZKEntityHandle mEntity;
    ISALReportWriter* mpReports;

    // Read once.
    bool mApplyBuoyancy;
    bool mUseTransitionDocking;
    bool mIsBiped;
    bool mHasEmergencyGoTo;
    // Bound to the variable table: written in place.
    bool* mpInTransitionVar;
    bool* mpHasPartialRouteVar;
    // Whether a move runs, for the environmental analysis.
    bool* mpCurrentlyMovingVar;
    bool mDetached[3] = {false, false, false};
    // Bound to the variable table and the entity; entity values are read only while it resolves.
    int const& mTerrainBias;
    float const& mTerrainBiasAmount;
    int const& mAnimalSize;
    float const& mObjectDockingDistance;
    float const& mEntityScale;
    float const& mStandRadius;
    bool const& mUseTargetedJumping;

    JVRAIPlanner mPlanner;
    ZKHavokDirectionTwist mTwist;
    ZKURefCountedPtr<IZKPropertyMap> mAttentionEvent;
    std::vector<ZKUVector3> mPackFrontPoints;
    ZKStringToken mLastReportedTarget;

    ZKUVector3 mLastSampledTarget;
    ZKUVector3 mSteeringTarget;
    ZKUTransform mTeleportTransform;
    ZKUVector3 mTeleportPosition;
    ZKUVector3 mTeleportDirection;
    ZKUVector3 mClimbTarget;
    ZKUVector3 mStuckAnchor;
    float mTeleportTimer = 0.0f;
    float mTransitionTimer = 0.0f;
    float mTransitionTimeout = kDefaultTransitionTimeout;
    float mTargetSampleTimer = 2.0f;
    float mCollisionRestoreTimer = -1.0f;
    float mLastTurnRadius = kDefaultLastRadius;
    float mRoutePredictionThreshold;
    float mDockDistance;
    float mStuckTimer = 0.0f;
    int mForcedTurnState = 2;
    bool mJumping = false;
    bool mMoving = false;
    bool mTargetMoved = false;
    bool mReroute = false;
    bool mInTransition = false;
    bool mClimbing = false;
    bool mClimbPathPending = false;
    bool mSlowLocomotion = false;
    bool mDockingChanged = false;
    bool mDockEffectPlaced = false;
    bool mTransitionHeld = false;
    bool mAligning = false;
};
