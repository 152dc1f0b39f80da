/*
 * Keeps one animal's route current and tests whether the ground around it can be walked. An update
 * follows the stored route and, when the route asks for it, plans a new one through the navigation
 * manager before following again. The turn, straight-line and docking checks leave the route alone
 * and probe the navigation shapes with spheres; the docking check builds a spline in the behaviour
 * component and then walks it with the straight-line check.
 */
#include "ai/JVRAIPlanner.h"

#include "ai/JVRPropKeys.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "navigation/ZKNavigationManager.h"
#include "property/value/IZKPropertyMap.h"

#include <cmath>

// The bridge transition setting is read from the variable table once, here; a later change does
// not reach the route.
JVRAIPlanner::JVRAIPlanner(ZKNavigationManager& navigation, IZKBehaviorComponent* behaviour,
                           IZKPropertyMap const& variableTable, IZKUMessageHandler& handler,
                           ZKEntityHandle const& entity, float standRadius, bool targetedJumping)
    : ZKUListener(handler), mNavigation(navigation), mHandler(handler),
      mRoute(behaviour, standRadius, variableTable.getBool(kTempPreciseBridgeTransitionsToken, false),
             targetedJumping),
      mpBehaviour(behaviour), mEntity(entity)
{
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::DisableFacingThrottle, this);
    handler.subscribeToTargetedMessage(mEntity.getGUID(), ZKAMsg::EnableFacingThrottle, this);
}

void JVRAIPlanner::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == ZKAMsg::DisableFacingThrottle)
    {
        // Takes effect at the next route generated, since moveTo passes the flag along.
        mFacingThrottleDisabled = true;
    }
    else if (message.getTypeId() == ZKAMsg::EnableFacingThrottle)
    {
        mFacingThrottleDisabled = false;
    }
}

eNavSystemRouteAction JVRAIPlanner::update(ZKUVector3 const& position, float turnRadius, ZKUVector3 const& facing,
                                           ZKUVector3& steeringTarget, eNavShapeType type, int terrainBias,
                                           float terrainBiasAmount, int animalSize)
{
    eNavSystemRouteAction state = mRoute.update(position, turnRadius, facing, type);
    if (state == kNavRoutePlanAgain)
    {
        // steeringTarget still holds the caller's destination here, so planning must come before
        // it is overwritten below. There is one replan per call; whatever the second follow
        // returns is the result.
        moveTo(position, steeringTarget, type, terrainBias, terrainBiasAmount, animalSize, facing);
        state = mRoute.update(position, turnRadius, facing, type);
    }
    if (state != kNavRouteNothingToFollow)
    {
        steeringTarget = mRoute.getCurrentTarget();
    }
    else if (mRoute.checkPartialRouteComplete())
    {
        // Sent when nothing is left to follow and the route reports that it was a partial one, now
        // complete.
        mHandler.dispatchTargetedMessage(mEntity.getGUID(), ZKUMessage(ZKAMsg::PartialRouteComplete));
    }
    return state;
}

void JVRAIPlanner::moveTo(ZKUVector3 const& from, ZKUVector3 const& to, eNavShapeType type, int terrainBias,
                          float terrainBiasAmount, int animalSize, ZKUVector3 const& facing)
{
    // A destination that moved but stays inside the route's last shape needs no new search: the
    // exit point is shifted and the rest of the route is kept.
    if (mRoute.isPositionWithinLastShape(to) && mRoute.doesTypeMatch(type))
    {
        mRoute.setExitPos(to);
        return;
    }
    terminateRoute();
    eNavSystemPathCodes code = static_cast<eNavSystemPathCodes>(-1);
    mNavigation.generateRoute(from, to, mRoute, code, type, remapTerrainBias(terrainBias), terrainBiasAmount,
                              animalSize, facing, mFacingThrottleDisabled);
}

eNavShapeType JVRAIPlanner::remapTerrainBias(int bias)
{
    // 0, 1 and 2 pass through as shape types; any other value, such as -1 or 3, becomes land.
    return bias >= 0 && bias <= 2 ? static_cast<eNavShapeType>(bias) : kNavShapeLand;
}

bool JVRAIPlanner::isTurnAreaClear(float turnRadius, ZKUVector3 const& facing, ZKUVector3 const& position,
                                   eNavShapeType type, eClearDirection& side) const
{
    // Spheres of radius h stand at h and 3h to both sides and ahead. With a turn radius of 2, h is
    // 1 and the spheres centred at 1 and 3 cover the ground out to 4.
    float const h = turnRadius / 2.0f;
    ZKUVector3 const across(facing.z, 0.0f, -facing.x);
    struct Probe
    {
        ZKUVector3 offset;
        int bit;
    };
    Probe const probes[] = {{across * h, 1},         {facing * h, 2},         {-across * h, 4},
                            {across * (3.0f * h), 1}, {facing * (3.0f * h), 2}, {-across * (3.0f * h), 4}};
    int blocked = 0;
    for (Probe const& probe : probes)
    {
        if (!mNavigation.isSphereWithinNavRep(position + probe.offset, h, type, kWalkableFraction))
        {
            blocked |= probe.bit;
        }
    }
    // The mask 5 keeps the two side bits (1 and 4), so a block straight ahead (2) does not count.
    // For example, blocked = 3 gives sides = 1, hence kClearOtherSide. side is written only when
    // the result is false.
    int const sides = blocked & 5;
    if (sides == 0)
    {
        return true;
    }
    side = sides == 1 ? kClearOtherSide : sides == 4 ? kClearSide : kClearNeither;
    return false;
}

bool JVRAIPlanner::checkStraightPath(ZKUVector3 const& from, ZKUVector3 const& to, float radius,
                                     eNavShapeType type) const
{
    ZKUVector3 const step = (to - from).normalized() * kStraightPathStep;
    ZKUVector3 point = from;
    // The stop distance, about 0.52, must stay above the 0.5 step, or the point could step past
    // the target. Over a length of 2 it probes at 0.5, 1.0 and 1.5, then stops with 0.25 left
    // squared. The two ends are not probed, and equal ends pass at once.
    while ((to - point).lengthSqr() > kStraightPathStopDistSqr)
    {
        point += step;
        if (!mNavigation.isSphereWithinNavRep(point, radius, type, kWalkableFraction))
        {
            return false;
        }
    }
    return true;
}

bool JVRAIPlanner::testPathFromModifier(float radius, eNavShapeType type, float heightChange) const
{
    int const count = mpBehaviour != nullptr ? mpBehaviour->getNumControlPoints() : 0;
    ZKUVector3 previous;
    if (count <= 0 || !mpBehaviour->getControlPoint(0, previous))
    {
        return false;
    }
    float const y0 = previous.y;
    // An interpolated path is tested as one straight line between its first and last control
    // points.
    if (mpBehaviour->isUsingInterpolate())
    {
        ZKUVector3 last;
        mpBehaviour->getControlPoint(count - 1, last);
        last.y = y0 + heightChange;
        return checkStraightPath(previous, last, radius, type);
    }
    float const step = heightChange / static_cast<float>(count);
    for (int i = 1; i < count; ++i)
    {
        ZKUVector3 point;
        mpBehaviour->getControlPoint(i, point);
        // The control point's own height is replaced, not added to: with 4 points and a change of
        // 2, point 1 lies 0.5 above the first.
        point.y = y0 + step * static_cast<float>(i);
        if (!checkStraightPath(previous, point, radius, type))
        {
            return false;
        }
        previous = point;
    }
    return true;
}

bool JVRAIPlanner::isViableDockingPath(ZKUVector3 const& position, ZKUVector3 const& facing,
                                       ZKUVector3 const& dockPoint, ZKUVector3 const& dockFacing, float scale,
                                       float& turnBias, float radius, eNavShapeType type) const
{
    if (mpBehaviour == nullptr)
    {
        return false;
    }
    float const heightChange = dockPoint.y - position.y;
    // This must run before testPathFromModifier, which reads the control points back from the
    // component.
    if (!mpBehaviour->generateDockingPath(position, facing, dockPoint, dockFacing, turnBias, scale))
    {
        return false;
    }
    if (testPathFromModifier(radius, type, heightChange))
    {
        return true;
    }
    // Mirroring a bias this close to zero would give nearly the same spline, so no second try is
    // made.
    if (std::fabs(turnBias) <= kEpsilon)
    {
        return false;
    }
    // The second try bends the other way, 0.4 becoming -0.4. The caller's own variable is changed,
    // so it matches the spline now in the component.
    turnBias = -turnBias;
    return mpBehaviour->generateDockingPath(position, facing, dockPoint, dockFacing, turnBias, scale) &&
           testPathFromModifier(radius, type, heightChange);
}
