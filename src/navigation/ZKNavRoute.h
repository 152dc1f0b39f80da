/*
 * Holds the state of one route: the circles still ahead, the bridges among them and the progress
 * of the current crossing. The route is filled with addShape and then addBridgeToRoute, whose
 * index refers to circles already added. After that, update consumes circles from the front and
 * bridges in the order they were added. Circles belong to the route's own pool, while bridges
 * belong to the graph and are only reserved, so both have to be given back before the route goes.
 */
#pragma once
#include "navigation/IZKNavRoute.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKRouteShape.h"
#include "navigation/ZKRouteShapePool.h"

#include <memory>

class IZKBehaviorComponent;
class ZKNavShape;

// A route of circles with the bridges between them and the transition each needs. The animal AI
// updates it every frame with the animal's position: circles drop as the animal passes them, each
// bridge is prepared as the animal nears it, and the state tells the AI what to do.
class ZKNavRoute : public IZKNavRoute
{
public:
    // Sizes the pool; addShape fails when the pool has no shape to give.
    static constexpr int kShapePoolSize = 150;
    // Times the body length this is the radius of the animal's circle, used in the overlap tests.
    static constexpr float kAnimalCircleFactor = 0.6f;
    static constexpr float kTransitionStartRadius = 0.65f;
    static constexpr float kTransitionEndRadius = 0.5f;
    static constexpr float kTargetedLandingRadius = 0.2f;
    static constexpr float kExitRadius = 0.5f;
    // Much tighter than kExitRadius: that one ends the following of circles, this one decides that
    // the animal has arrived.
    static constexpr float kArrivalRadius = 0.05f;
    static constexpr float kLevelJumpHeight = 0.3f;
    // Applied to the squared speed, so the distance it allows is 1.5 times the speed.
    static constexpr float kOvershootFactor = 2.25f;
    static constexpr float kClimbTargetRise = 0.2f;
    static constexpr float kJumpStartRise = 0.2f;
    static constexpr float kPreciseStartGap = 0.15f;

    // One bridge as this route crosses it, with points ordered by direction of travel and fitted
    // to the animal, so they can differ from those in the bridge.
    struct RouteBridgeInfo
    {
        ZKNavRepBridge* bridge = nullptr;
        // Tells whether the bridge still exists without keeping it alive.
        std::weak_ptr<char const> bridgeLife;
        eNavShapeRelation relation = kNavRelationForward;
        // Set once the bridge is given back; from then on another route may hold it.
        bool done = false;
        ZKUVector3 start;
        ZKUVector3 end;
        ZKUVector3 direction;
        // Used by climbs alone: the point on the far trunk where the crossing ends.
        ZKUVector3 auxiliary;
    };

    ZKNavRoute(IZKBehaviorComponent* behaviour, float bodyLength, bool preciseBridgeTransitions,
               bool targetedJumping);
    ~ZKNavRoute() override;
    // A copy would return the same pooled circles and reserved bridges a second time.
    ZKNavRoute(ZKNavRoute const&) = delete;
    ZKNavRoute& operator=(ZKNavRoute const&) = delete;

    eNavSystemRouteAction update(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                 eNavShapeType type) override;
    void setEntryPos(ZKUVector3 const& p) override { mEntry = p; }
    void setCurrentTarget(ZKUVector3 const& p) override { mCurrentTarget = p; }
    void setExitPos(ZKUVector3 const& p) override { mExit = p; }
    void setRouteState(eNavSystemRouteAction state) override;
    eNavSystemRouteAction getRouteState() const override { return mState; }
    RouteShapes const& getRouteShapes() const override { return mShapes; }
    void resetRoute() override;
    bool addShape(ZKBaseNavShape* shape, eNavShapeType type) override;
    eNavSegmentTransitionType getCurrentTransitionType() const override { return mPhase; }
    void resetBridgeSegment() override;
    bool isPositionWithinLastShape(ZKUVector3 const& p) const override;
    ZKUVector3 const& getCurrentTarget() const override { return mCurrentTarget; }
    void addBridgeToRoute(ZKNavRepBridge* bridge, eNavShapeRelation relation, int index) override;
    void postProcessRoute(ZKUVector3 const& from, ZKUVector3 const& to) override;
    bool isPartialRoute() const override { return mPartial; }
    void setPartialRoute(bool partial) override { mPartial = partial; }
    bool checkPartialRouteComplete() const override { return mPartial && mShapes.empty(); }

    ZKNavRepBridge const& getCurrentNavBridge() const { return mCurrentBridge; }
    ZKNavList<RouteBridgeInfo> const& getBridgeInfos() const { return mInfos; }
    ZKUVector3 const& getEntryPos() const { return mEntry; }
    ZKUVector3 const& getExitPos() const { return mExit; }
    ZKRouteShape const& getWorkingShape() const { return mWorking; }
    ZKBaseNavShape const& getAnimalWorkingShape() const { return mAnimal; }
    // Drops circles and bridges and clears the transition, but leaves the state to setRouteState.
    void terminateRoute();
    void releaseRoute();
    // True with one circle left and also with none.
    bool isAtEnd() const { return mShapes.size() < 2; }
    int getRouteLength() const { return static_cast<int>(mShapes.size()); }
    bool doesTypeMatch(eNavShapeType type) const;
    // Gives the start, level direction and type of the bridge last taken up; false if there is
    // none, it is done or it is a teleport.
    bool getNextTransitionInfo(ZKUVector3& entry, ZKUVector3& direction, eNavSegmentTransitionType& type) const;
    // Whether the straight line through a and b meets every shape from i to j - 1.
    bool checkSegmentChain(int i, int j, ZKUVector3 const& a, ZKUVector3 const& b) const;

private:
    eNavSystemRouteAction navShapeOverlap(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                          ZKUVector3& aim, eNavShapeType type);
    ZKUVector3 aimPoint(ZKRouteShape const& shape) const;
    bool shapeOverLapWithAnimalShape(ZKRouteShape const& shape) const;
    bool willOvershootNextShape(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                ZKRouteShape const& current, ZKRouteShape const& next) const;
    void removeShapeFromRoute(int index);
    void dropShape(ZKRouteShape* shape);
    void updateCurrentTransition();
    void setupNextBridgeInfo(eNavShapeType type);
    void prepareMoveToWithinShape(eNavSegmentTransitionType transition);
    void processMoveToWithinShape();
    void finishBridge(RouteBridgeInfo& info);
    static ZKUVector3 calcClimbTarget(ZKNavShape const& shape);
    void buildGeneratorModifiedInfo(RouteBridgeInfo& info, eNavShapeRelation relation, bool adjust);
    void updateBridgeStartPosition(RouteBridgeInfo& info, eNavSegmentTransitionType transition);
    void adjustStart(char const* generator, RouteBridgeInfo& info);
    void adjustLanding(char const* generator, RouteBridgeInfo& info);

    eNavSystemRouteAction mState = kNavRouteFinished;
    ZKUVector3 mEntry;
    ZKUVector3 mExit;
    ZKUVector3 mCurrentTarget;
    ZKRouteShape mWorking;
    RouteShapes mShapes;
    // In the order of travel, as setupNextBridgeInfo goes through them by index and never back.
    ZKNavList<RouteBridgeInfo> mInfos;
    // Index into mInfos; -1 before the first bridge, so that the first step gives 0.
    int mCurrentInfo = -1;
    RouteShapes mKept;
    ZKRouteShape const* mPrevious = nullptr;
    ZKRouteShape const* mCurrent = nullptr;
    // A working copy with the fitted points; changing it does not affect the graph's bridge.
    ZKNavRepBridge mCurrentBridge;
    IZKBehaviorComponent* mBehaviour;
    // True from preparing a bridge until it is finished, including the approach while mPhase is
    // still none.
    bool mBridgePending = false;
    // The transition being carried out now; mTransitionType is the one prepared, which is copied
    // here when the animal reaches the bridge's start.
    eNavSegmentTransitionType mPhase = kNavTransitionNone;
    eNavSegmentTransitionType mTransitionType = kNavTransitionNone;
    float mBodyLength;
    bool mTargetedJumping;
    // Owns the circles that mShapes points to. The destructor's body returns them before this
    // member is destroyed.
    ZKRouteShapePool mPool{kShapePoolSize};
    ZKBaseNavShape mAnimal;
    bool mPreciseBridgeTransitions;
    bool mPartial = false;
};
