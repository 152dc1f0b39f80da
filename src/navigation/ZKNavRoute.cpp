/*
 * Follows a list of circles towards an exit and carries the animal over the bridges between them.
 * Each update first prepares the next bridge, then checks whether its transition starts or ends,
 * and after that drops passed circles and picks the point to aim at. Circles are pooled copies
 * that remember their source shape, which is how a removed circle is matched to a bridge. A bridge
 * is reserved when prepared and given back when it is crossed, skipped or the route is reset.
 */
#include "navigation/ZKNavRoute.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUMathUtil.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavUtilities.h"

#include <cmath>

ZKNavRoute::ZKNavRoute(IZKBehaviorComponent* behaviour, float bodyLength, bool preciseBridgeTransitions,
                       bool targetedJumping)
    : mBehaviour(behaviour), mBodyLength(bodyLength), mTargetedJumping(targetedJumping),
      mPreciseBridgeTransitions(preciseBridgeTransitions)
{
    mAnimal.mActive = false;
    // A body 2 long gives a circle of radius 1.2.
    mAnimal.mRadius = kAnimalCircleFactor * bodyLength;
}

ZKNavRoute::~ZKNavRoute()
{
    resetBridgeSegment();
    // Not resetRoute: that writes to the source shapes, which may be gone if the navigation was
    // deleted before this route.
    releaseRoute();
}

void ZKNavRoute::setRouteState(eNavSystemRouteAction state)
{
    mState = state;
    // Finishing also empties the route; the state itself, the entry and the exit are left as they
    // are.
    if (state == kNavRouteFinished)
    {
        terminateRoute();
    }
}

void ZKNavRoute::terminateRoute()
{
    resetRoute();
    resetBridgeSegment();
    mPhase = kNavTransitionNone;
    mBridgePending = false;
    mPrevious = nullptr;
    mCurrent = nullptr;
}

// Clears the mark on the source shape and returns the copy to the pool. The pointer stays in
// mShapes, so the caller must erase it.
void ZKNavRoute::dropShape(ZKRouteShape* shape)
{
    if (shape->mSource != nullptr)
    {
        shape->mSource->mRouteMark = false;
    }
    mPool.releaseShape(shape);
}

void ZKNavRoute::resetRoute()
{
    for (ZKRouteShape* shape : mShapes)
    {
        dropShape(shape);
    }
    mShapes.clear();
}

// Empties the route like resetRoute but never touches the source shapes, so their route marks stay
// as they were.
void ZKNavRoute::releaseRoute()
{
    for (ZKRouteShape* shape : mShapes)
    {
        mPool.releaseShape(shape);
    }
    mShapes.clear();
}

bool ZKNavRoute::addShape(ZKBaseNavShape* shape, eNavShapeType type)
{
    ZKRouteShape* const routeShape = mPool.getNewShape();
    // With no pooled shape left the route is unchanged and the caller is told by false.
    if (routeShape == nullptr)
    {
        return false;
    }
    routeShape->mCentre = shape->mCentre;
    routeShape->mRadius = shape->mRadius;
    routeShape->mOwner = shape->mOwner;
    routeShape->mCategory = shape->mCategory;
    routeShape->mType = type;
    routeShape->mBridgeEnd = false;
    routeShape->mNotCuttable = shape->mNotCuttable;
    // Kept so that removal can find the bridge this circle belongs to and clear the source's route
    // mark.
    routeShape->mSource = shape;
    routeShape->setActive(true);
    routeShape->mSmoothPos = shape->mCentre;
    mShapes.push_back(routeShape);
    return true;
}

void ZKNavRoute::resetBridgeSegment()
{
    mCurrentInfo = -1;
    mBridgePending = false;
    for (RouteBridgeInfo const& info : mInfos)
    {
        // A finished bridge was already given back and may since be reserved by another route, so
        // it must not be freed twice. An expired life means the bridge is deleted and its pointer
        // must not be followed.
        if (!info.done && !info.bridgeLife.expired())
        {
            info.bridge->mAvailable = true;
        }
    }
    mInfos.clear();
}

bool ZKNavRoute::isPositionWithinLastShape(ZKUVector3 const& p) const
{
    if (mState == kNavRouteSameShape || mState == kNavRouteFinished || mState == kNavRouteNothingToFollow ||
        mShapes.empty())
    {
        return false;
    }
    return mShapes.back()->pointWithin(p);
}

bool ZKNavRoute::doesTypeMatch(eNavShapeType type) const
{
    // The range test depends on the order of the enumerators: a state added between these two
    // would be caught as well.
    if ((mState >= kNavRouteSameShape && mState <= kNavRouteNothingToFollow) || mShapes.empty())
    {
        return false;
    }
    return mShapes.back()->mType == type;
}

// Finds the point on the trunk that faces the shape, a little above the shape's own height. With
// the tree at (0, 0, 0), radius 0.4 and the shape's centre at (3, 1, 0), the result is (0.4, 1.2,
// 0).
ZKUVector3 ZKNavRoute::calcClimbTarget(ZKNavShape const& shape)
{
    ZKUVector3 v = shape.mCentre - shape.mTreePosition;
    v.y = 0.0f;
    v.safeNormalize();
    ZKUVector3 point = shape.mTreePosition + v * shape.mTreeRadius;
    point.y = shape.mCentre.y + kClimbTargetRise;
    return point;
}

void ZKNavRoute::addBridgeToRoute(ZKNavRepBridge* bridge, eNavShapeRelation relation, int index)
{
    RouteBridgeInfo info;
    info.bridge = bridge;
    info.bridgeLife = bridge->mLife;
    info.relation = relation;
    // The index names the circle after the bridge; it and the one before are marked so that the
    // animal aims at the bridge's start there. Index 0 or one past the end marks nothing, but the
    // bridge is still added.
    if (index >= 1 && index < static_cast<int>(mShapes.size()))
    {
        mShapes[index - 1]->mBridgeEnd = true;
        mShapes[index]->mBridgeEnd = true;
    }
    info.start = bridge->mStart;
    info.end = bridge->mEnd;
    bool const forward = relation == kNavRelationForward;
    switch (bridge->mType)
    {
    case kNavBridgeTeleport:
    {
        // The shape arrived at gives the facing, so going backward it is the bridge's from shape.
        ZKNavShape const* const facingShape = forward ? bridge->mTo : bridge->mFrom;
        if (!forward)
        {
            std::swap(info.start, info.end);
        }
        if (facingShape->mTeleportDirection)
        {
            info.direction = *facingShape->mTeleportDirection;
        }
        break;
    }
    case kNavBridgeClimb:
        info.start = forward ? bridge->mStart : bridge->mEnd;
        // The end lies on the trunk climbed first and the auxiliary point on the trunk of the far
        // shape, which is where the crossing is complete.
        info.end = calcClimbTarget(forward ? *bridge->mFrom : *bridge->mTo);
        info.auxiliary = calcClimbTarget(forward ? *bridge->mTo : *bridge->mFrom);
        info.direction = info.end - info.start;
        updateBridgeStartPosition(info, kNavTransitionClimb);
        break;
    default:
        // With targeted jumping the bridge's own points are used without fitting them to the
        // animations.
        buildGeneratorModifiedInfo(info, relation, !mTargetedJumping);
        break;
    }
    mInfos.push_back(info);
}

// Puts start and end in the order of travel, sets a level direction and works out which transition
// the crossing needs. The points must be swapped first, as both the direction and the fitting read
// them.
void ZKNavRoute::buildGeneratorModifiedInfo(RouteBridgeInfo& info, eNavShapeRelation relation, bool adjust)
{
    if (relation == kNavRelationBackward)
    {
        std::swap(info.start, info.end);
    }
    info.direction = info.end - info.start;
    info.direction.y = 0.0f;
    ZKNavRepBridge const& bridge = *info.bridge;
    eNavSegmentTransitionType transition = kNavTransitionNone;
    if (bridge.mType == kNavBridgeWater)
    {
        transition = relation == kNavRelationForward ? kNavTransitionDive : kNavTransitionEmerge;
    }
    else if (bridge.mType == kNavBridgeJump && bridge.mFrom->mInteractable && bridge.mTo->mInteractable)
    {
        transition = kNavTransitionJump;
    }
    if (adjust)
    {
        updateBridgeStartPosition(info, transition);
    }
}

// Fits the bridge's points to the animation that will play. Climbing out of water and jumping up
// move the start; diving and jumping down move the landing. Other transitions leave the points
// alone.
void ZKNavRoute::updateBridgeStartPosition(RouteBridgeInfo& info, eNavSegmentTransitionType transition)
{
    char const* generator = nullptr;
    bool adjustStartPoint = false;
    switch (transition)
    {
    case kNavTransitionDive:
        generator = "StandDiveBlend";
        break;
    case kNavTransitionEmerge:
        generator = "SwimEmergeBlend";
        adjustStartPoint = true;
        break;
    case kNavTransitionJump:
    {
        // A nearly level jump needs no sample; its landing moves one body length further on. From
        // (0, 0, 0) to (4, 0.1, 0) with a body of 1.5, the end becomes (5.5, 0.1, 0).
        if (std::fabs(info.end.y - info.start.y) < kLevelJumpHeight)
        {
            ZKUVector3 along = info.end - info.start;
            along.y = 0.0f;
            along.safeNormalize();
            info.end += along * mBodyLength;
            return;
        }
        adjustStartPoint = info.end.y > info.start.y;
        generator = adjustStartPoint ? "StandJumpUpBlend" : "StandJumpUpDownBlend";
        break;
    }
    default:
        return;
    }
    if (mBehaviour == nullptr)
    {
        return;
    }
    // Saved because the fitting may change the start's height; it is put back below, raised by 0.2
    // for a jump.
    float const startHeight = info.start.y;
    if (adjustStartPoint)
    {
        adjustStart(generator, info);
    }
    else
    {
        adjustLanding(generator, info);
    }
    info.start.y = startHeight + (transition == kNavTransitionJump ? kJumpStartRise : 0.0f);
}

void ZKNavRoute::adjustStart(char const* generator, RouteBridgeInfo& info)
{
    mBehaviour->accessSample(generator, info.start, info.direction, info.end);
    ZKUVector3 v = info.start - info.end;
    v.y = 0.0f;
    v.safeNormalize();
    // The shift moves both points level, from start towards end. For a body 2 long it is 2.15 with
    // precise transitions and 1 without.
    v *= mPreciseBridgeTransitions ? kPreciseStartGap + mBodyLength : 0.5f * mBodyLength;
    info.start = info.start - v;
    info.end = info.end - v;
}

void ZKNavRoute::adjustLanding(char const* generator, RouteBridgeInfo& info)
{
    float const height = info.end.y;
    // Samples backward from the landing, so the direction is negated and the two points trade
    // places compared with adjustStart.
    mBehaviour->accessSample(generator, info.end, -info.direction, info.start);
    info.end.y = height;
}

// Advances the route by one frame. An empty route is reported as nothing to follow without
// changing the stored state.
eNavSystemRouteAction ZKNavRoute::update(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                         eNavShapeType type)
{
    if (mShapes.empty())
    {
        return kNavRouteNothingToFollow;
    }
    mAnimal.mCentre = position;
    mAnimal.mRadius = kAnimalCircleFactor * mBodyLength;
    // One bridge at a time: the next is looked at only once the pending one is finished.
    if (!mBridgePending)
    {
        setupNextBridgeInfo(type);
    }
    // Must run before the circles are checked, as it can end a transition and remove the front
    // circle.
    processMoveToWithinShape();
    ZKUVector3 aim = mCurrentTarget;
    switch (mState)
    {
    case kNavRouteNothingToFollow:
        mCurrentTarget = position;
        return mState;
    case kNavRouteFinished:
        return mState;
    case kNavRouteApproach:
        // The target is the entry position here, so the aim worked out by navShapeOverlap is not
        // used in this state.
        mCurrentTarget = mEntry;
        mState = navShapeOverlap(position, speed, heading, aim, type);
        return mState;
    case kNavRouteArriving:
    case kNavRouteSameShape:
    {
        mCurrentTarget = mExit;
        // Arrival waits until the animal stands at the exit position.
        if ((position - mExit).lengthSqr() <= kArrivalRadius * kArrivalRadius)
        {
            setRouteState(kNavRouteFinished);
        }
        return mState;
    }
    default:
        break;
    }
    eNavSystemRouteAction const step = navShapeOverlap(position, speed, heading, aim, type);
    if (step == kNavRoutePlanAgain)
    {
        mState = kNavRoutePlanAgain;
    }
    else if (step == kNavRouteArriving)
    {
        mState = kNavRouteArriving;
        mCurrentTarget = mExit;
    }
    else if (step == kNavRouteFollowing && mPhase == kNavTransitionNone)
    {
        mCurrentTarget = aim;
    }
    return mState;
}

ZKUVector3 ZKNavRoute::aimPoint(ZKRouteShape const& shape) const
{
    return shape.mBridgeEnd ? mCurrentBridge.mStart : shape.mSmoothPos;
}

eNavSystemRouteAction ZKNavRoute::navShapeOverlap(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                                  ZKUVector3& aim, eNavShapeType type)
{
    // While a transition plays, no circle is dropped here; processMoveToWithinShape decides when
    // it is over.
    if (mPhase != kNavTransitionNone)
    {
        return kNavRouteFollowing;
    }
    if (mShapes.empty())
    {
        return kNavRouteNothingToFollow;
    }
    for (int i = 0; i < static_cast<int>(mShapes.size()); ++i)
    {
        // The type must match too, so a swimming animal is not placed in a land circle that covers
        // the same spot. If it stands in circle 2 and in neither earlier one, circles 0 and 1 go.
        if (mShapes[i]->mType == type && mShapes[i]->pointWithin(position))
        {
            // The animal cut a corner: the circles behind it are done.
            for (int k = 0; k < i; ++k)
            {
                removeShapeFromRoute(0);
            }
            break;
        }
    }
    ZKRouteShape const* front = mShapes.front();
    aim = aimPoint(*front);
    if (mCurrent == nullptr)
    {
        mCurrent = front;
        aim = front->mCentre;
    }
    if (mPrevious == nullptr)
    {
        mPrevious = front;
    }
    // A front circle of another type is allowed only as an end of the pending bridge; otherwise
    // the animal has left the route's medium and needs a new plan.
    if (front->mType != type &&
        !(mBridgePending && (*front == *mCurrentBridge.mFrom || *front == *mCurrentBridge.mTo)))
    {
        return kNavRoutePlanAgain;
    }
    // Touching the circle is enough, or being about to run past it. The second test is left out
    // for bridge ends, which must really be reached, and for the last circle.
    bool const passed = shapeOverLapWithAnimalShape(*front) ||
                        (!front->mBridgeEnd && mShapes.size() > 1 &&
                         willOvershootNextShape(position, speed, heading, *front, *mShapes[1]));
    if (passed)
    {
        mPrevious = front;
        removeShapeFromRoute(0);
        if (mShapes.empty())
        {
            return kNavRouteArriving;
        }
        mCurrent = mShapes.front();
        aim = aimPoint(*mCurrent);
        if (mCurrent->mType == kNavShapeWater && mPhase == kNavTransitionNone)
        {
            updateCurrentTransition();
        }
        return kNavRouteFollowing;
    }
    if (mShapes.back()->pointWithin(mExit))
    {
        return kNavRouteFollowing;
    }
    // When the exit lies outside the last circle, coming within 0.5 of it ends the walk early.
    // Circles go through removeShapeFromRoute so that their bridges are given back.
    if ((position - mExit).lengthSqr() <= kExitRadius * kExitRadius)
    {
        while (!mShapes.empty())
        {
            removeShapeFromRoute(0);
        }
        mState = kNavRouteArriving;
    }
    return kNavRouteFollowing;
}

bool ZKNavRoute::shapeOverLapWithAnimalShape(ZKRouteShape const& shape) const
{
    // The animal's centre must be inside such a circle; for others an overlap with its body circle
    // counts, which allows corners to be cut.
    if (shape.mNotCuttable)
    {
        return shape.pointWithin(mAnimal.mCentre);
    }
    float weight = 0.0f;
    return ZKNavUtilities::determineNavShapeOverlap(shape, mAnimal, weight);
}

// True when the circle is ahead but the next one lies to the side or behind, the circle is near,
// and the straight path misses it. Near means within 1.5 times the speed, as 2.25 is 1.5 squared:
// at speed 4, closer than 6.
bool ZKNavRoute::willOvershootNextShape(ZKUVector3 const& position, float speed, ZKUVector3 const& heading,
                                        ZKRouteShape const& current, ZKRouteShape const& next) const
{
    return heading.dot(next.mCentre - current.mCentre) <= 0.0f && heading.dot(current.mCentre - position) > 0.0f &&
           (current.mCentre - position).lengthSqr() < kOvershootFactor * speed * speed &&
           ZKUMathUtil::getClosestApproachOfLineToPoint(current.mCentre, position, position + heading) >
               current.mRadius;
}

void ZKNavRoute::removeShapeFromRoute(int index)
{
    ZKRouteShape* const shape = mShapes[index];
    ZKRouteShape const* const following = index + 1 < static_cast<int>(mShapes.size()) ? mShapes[index + 1] : nullptr;
    for (RouteBridgeInfo& info : mInfos)
    {
        ZKNavRepBridge const& bridge = *info.bridge;
        // The bridge is left when one of its ends goes and the other does not follow. On a route
        // A, B with a bridge between them, removing A keeps it, and removing B finishes it.
        bool const leavesFrom = shape->mSource == bridge.mFrom && (following == nullptr || following->mSource != bridge.mTo);
        bool const leavesTo = shape->mSource == bridge.mTo && (following == nullptr || following->mSource != bridge.mFrom);
        if ((leavesFrom || leavesTo) && !info.done)
        {
            // Passed or skipped: the bridge is free for other routes again.
            finishBridge(info);
        }
    }
    dropShape(shape);
    mShapes.erase(mShapes.begin() + index);
}

void ZKNavRoute::finishBridge(RouteBridgeInfo& info)
{
    // Keeps resetBridgeSegment from giving the bridge back again. Clearing the pending flag below
    // lets the next update move on to the next bridge.
    info.done = true;
    info.bridge->mAvailable = true;
    mPhase = kNavTransitionNone;
    mBridgePending = false;
}

void ZKNavRoute::updateCurrentTransition()
{
    if (mShapes.empty() || !mBridgePending || mPrevious == nullptr || mPrevious->mType != kNavShapeWater ||
        mCurrentInfo < 0 || mCurrentInfo >= static_cast<int>(mInfos.size()) || mShapes.size() < 3)
    {
        return;
    }
    ZKNavRepBridge const& bridge = *mInfos[mCurrentInfo].bridge;
    // Drops the circles left before the bridge's ends. It uses dropShape because
    // removeShapeFromRoute could finish the pending bridge.
    while (!mShapes.empty() && mShapes.front()->mSource != bridge.mFrom && mShapes.front()->mSource != bridge.mTo)
    {
        dropShape(mShapes.front());
        mShapes.erase(mShapes.begin());
    }
}

void ZKNavRoute::setupNextBridgeInfo(eNavShapeType type)
{
    if (mCurrentInfo + 1 >= static_cast<int>(mInfos.size()))
    {
        return;
    }
    // Moves on even if no transition is found below; such a bridge is passed over and the next
    // update looks at the one after it.
    ++mCurrentInfo;
    RouteBridgeInfo const& info = mInfos[mCurrentInfo];
    ZKNavRepBridge const& bridge = *info.bridge;
    eNavSegmentTransitionType transition = kNavTransitionNone;
    if (bridge.mType == kNavBridgeWater)
    {
        transition = info.relation == kNavRelationForward ? kNavTransitionDive : kNavTransitionEmerge;
    }
    else if (bridge.mType == kNavBridgeJump && type == kNavShapeLand && bridge.mFrom->mInteractable &&
             bridge.mTo->mInteractable)
    {
        transition = kNavTransitionJump;
    }
    else if (bridge.mType == kNavBridgeTeleport)
    {
        transition = kNavTransitionTeleport;
    }
    else if (bridge.mType == kNavBridgeClimb)
    {
        transition = kNavTransitionClimb;
    }
    if (transition != kNavTransitionNone)
    {
        prepareMoveToWithinShape(transition);
        mBridgePending = true;
    }
}

void ZKNavRoute::prepareMoveToWithinShape(eNavSegmentTransitionType transition)
{
    RouteBridgeInfo const& info = mInfos[mCurrentInfo];
    ZKNavRepBridge& bridge = *info.bridge;
    // The working copy takes the fitted start and end from the info, while the graph's bridge
    // keeps its own points and is only reserved.
    mCurrentBridge.updateBridge(bridge.mType, bridge.mFrom, bridge.mTo, info.start, info.end, bridge.mDirected);
    bridge.mAvailable = false;
    mCurrentBridge.mDirection = info.direction;
    mCurrentBridge.mDirection.y = 0.0f;
    mCurrentBridge.mDirection.safeNormalize();
    mCurrentBridge.mAuxiliary = info.auxiliary;
    mCurrentTarget = info.start;
    // Only prepared: it becomes the current phase once the animal reaches the start.
    mTransitionType = transition;
}

void ZKNavRoute::processMoveToWithinShape()
{
    if (!mBridgePending)
    {
        return;
    }
    float weight = 0.0f;
    // First stage: wait until the animal's circle meets one of radius 0.65 around the start, then
    // begin the transition. Its end is tested from the next update on.
    if (mPhase == kNavTransitionNone)
    {
        mWorking.mCentre = mCurrentBridge.mStart;
        mWorking.mRadius = kTransitionStartRadius;
        if (ZKNavUtilities::determineNavShapeOverlap(mWorking, mAnimal, weight))
        {
            mCurrentTarget = mCurrentBridge.mStart;
            mPhase = mTransitionType;
        }
        return;
    }
    mWorking.mCentre = mPhase == kNavTransitionClimb ? mCurrentBridge.mAuxiliary : mCurrentBridge.mEnd;
    mWorking.mRadius =
        mTargetedJumping && mPhase == kNavTransitionJump ? kTargetedLandingRadius : kTransitionEndRadius;
    if (ZKNavUtilities::determineNavShapeOverlap(mWorking, mAnimal, weight))
    {
        // Finishing first marks the info done, so removing the front circle does not finish the
        // same bridge again.
        finishBridge(mInfos[mCurrentInfo]);
        if (!mShapes.empty())
        {
            removeShapeFromRoute(0);
        }
    }
}

bool ZKNavRoute::getNextTransitionInfo(ZKUVector3& entry, ZKUVector3& direction,
                                       eNavSegmentTransitionType& type) const
{
    if (mCurrentInfo < 0 || mCurrentInfo >= static_cast<int>(mInfos.size()))
    {
        return false;
    }
    RouteBridgeInfo const& info = mInfos[mCurrentInfo];
    // Teleports and finished bridges have nothing to announce; the outputs are left untouched.
    if (info.bridge->mType == kNavBridgeTeleport || info.done)
    {
        return false;
    }
    entry = info.start;
    direction = info.direction;
    direction.y = 0.0f;
    direction.safeNormalize();
    type = mTransitionType;
    return true;
}
