/*
 * Route requests run through three steps: pick a start and an end shape, search between them, then
 * finish the route. generateRoute drives this, buildShapes looks the shapes up in mRep, and
 * validateAndSetNavShapes fills gaps with nearest shapes and sets the route's state and targets.
 * mStart, mEnd, mFrom and mTo are scratch for the request in progress, overwritten by the next
 * one, so one planner serves one request at a time. The setting is a separate input: it supplies
 * the water test for the goal and the flag that tells the search whether to reserve shapes.
 */
#include "navigation/ZKNavigationPlanner.h"

#include "game/setting/IZKSetting.h"
#include "navigation/IZKNavRoute.h"
#include "navigation/ZKPathingBias.h"
#include "navigation/ZKRouteShape.h"
#include "physics/IZKWater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

// mRep is given the address of mPool, so mPool must stay declared before mRep: members are built
// in declaration order and destroyed in reverse, which keeps the pool alive for as long as mRep.
ZKNavigationPlanner::ZKNavigationPlanner(IZKUMessageHandler& handler) : mRep(&mPool, handler) {}

void ZKNavigationPlanner::setCurrentSetting(IZKSetting const* setting)
{
    mSetting = setting;
    ZKURefCountedConstPtr<IZKPropertyMap> const data = setting != nullptr ? setting->getSettingData() : nullptr;
    bool const allowed = false;
    // Reserving is switched off in one case alone: the setting has a property map and the token
    // reads true in it. A null setting or a null map gives true.
    mReserveShapes = !(data && data->getBool(kAdultsProhibitedFromExhibitToken, allowed));
}

eNavShapeType ZKNavigationPlanner::getTerrainType(ZKUVector3 const& p) const
{
    IZKWater const* const water = mSetting != nullptr ? mSetting->getWater() : nullptr;
    if (water == nullptr || !water->isPointInWater(p))
    {
        return kNavShapeLand;
    }
    // Shallows: water that a land shape holds and no water shape does is walked, not swum.
    bool const shallows = mRep.holdsPoint(p, kNavShapeLand) && !mRep.holdsPoint(p, kNavShapeWater);
    // A wet point held by both kinds of shape, or by neither, stays water.
    return shallows ? kNavShapeLand : kNavShapeWater;
}

bool ZKNavigationPlanner::generateRoute(ZKUVector3 const& from, ZKUVector3 const& to, IZKNavRoute& route,
                                        eNavSystemPathCodes& code, eNavShapeType startType, eNavShapeType endType,
                                        float terrainPreference, int animalSize, ZKUVector3 const& facing,
                                        bool skipFacing)
{
    // The route object may be reused, so the partial mark of an earlier search is cleared before
    // anything else.
    route.setPartialRoute(false);
    eNavShapeType goalType = kNavShapeLand;
    eShapesResult const shapes = buildShapes(from, to, route, startType, goalType);
    bool result = false;
    if (shapes == kShapesDifferent)
    {
        ZKPathingBias bias;
        // This is the type of the shape really chosen, which can differ from startType: a water
        // request with no water shape near falls back to land in findNearest.
        bias.startShapeType = mStart->mType;
        bias.preferredType = startType;
        bias.facing = facing;
        bias.endType = endType;
        bias.terrainPreference = terrainPreference;
        bias.animalSize = animalSize;
        bias.skipFacing = skipFacing;
        bias.reserveShapes = mReserveShapes;
        mRep.getShortestRoute(mStart, mEnd, route, code, bias);
        if (code == kNavPathPartial)
        {
            // The exit has to move before post-processing, because a partial route stops short of
            // the position asked for.
            changeEndPositionOfRoute(route);
            route.setPartialRoute(true);
        }
        route.postProcessRoute(from, to);
        result = true;
    }
    else if (shapes == kShapesSame)
    {
        // Both positions share one shape, so no search runs and this method writes the code
        // itself. With kShapesMissing the code is left as the caller passed it and the result is
        // false.
        code = kNavPathSameShape;
        result = true;
    }
    // Reached on all three outcomes, so the next request starts with the pool's position reset.
    mPool.resetPosition();
    return result;
}

ZKNavigationPlanner::eShapesResult ZKNavigationPlanner::buildShapes(ZKUVector3 const& from, ZKUVector3 const& to,
                                                                    IZKNavRoute& route, eNavShapeType startType,
                                                                    eNavShapeType& goalType)
{
    // Both must be null here, since getNavShapesForStartAndEnd fills only pointers that are still
    // null; a leftover would be taken as this request's shape.
    mStart = nullptr;
    mEnd = nullptr;
    mFrom = from;
    mTo = to;
    goalType = getTerrainType(to);
    mRep.getNavShapesForStartAndEnd(from, to, &mStart, &mEnd, startType, goalType);
    return validateAndSetNavShapes(route, startType, goalType);
}

// Falls back from water to land but not from land to water. Returns null when nothing is in reach,
// and position then keeps the value the caller gave it.
ZKNavShape* ZKNavigationPlanner::findNearest(ZKUVector3 const& p, ZKUVector3& position, eNavShapeType type) const
{
    ZKNavShape* shape = nullptr;
    if (!mRep.getClosestShape(p, position, &shape, type) && type == kNavShapeWater)
    {
        mRep.getClosestShape(p, position, &shape, kNavShapeLand);
    }
    return shape;
}

// Settles the request in two passes: shapes that hold the points are used directly, otherwise each
// missing one is replaced by the nearest. The same-shape test is needed in both passes, as the
// nearest shape to one point may be the one that holds the other.
ZKNavigationPlanner::eShapesResult ZKNavigationPlanner::validateAndSetNavShapes(IZKNavRoute& route,
                                                                                eNavShapeType startType,
                                                                                eNavShapeType goalType)
{
    if (mStart != nullptr && mEnd != nullptr)
    {
        if (mStart == mEnd)
        {
            route.setRouteState(kNavRouteSameShape);
            route.setCurrentTarget(mTo);
            return kShapesSame;
        }
        // The route then enters at the centre of the start shape rather than at the requested
        // position, while the exit stays the exact goal.
        mFrom = mStart->mCentre;
        route.setEntryPos(mFrom);
        route.setExitPos(mTo);
        route.setRouteState(kNavRouteFollow);
        route.setCurrentTarget(mFrom);
        return kShapesDifferent;
    }
    if (mStart == nullptr)
    {
        ZKUVector3 entry;
        mStart = findNearest(mFrom, entry, startType);
        route.setEntryPos(entry);
        route.setRouteState(kNavRouteApproach);
        route.setCurrentTarget(mFrom);
    }
    if (mEnd == nullptr)
    {
        ZKUVector3 exit;
        mEnd = findNearest(mTo, exit, goalType);
        route.setExitPos(mTo);
        route.setRouteState(kNavRouteApproach);
    }
    if (mStart == nullptr || mEnd == nullptr)
    {
        return kShapesMissing;
    }
    if (mStart == mEnd)
    {
        route.setRouteState(kNavRouteSameShape);
        route.setCurrentTarget(mTo);
        return kShapesSame;
    }
    return kShapesDifferent;
}

// Ends a partial route at the centre of the last shape it reached. With no shapes in the route the
// exit already set is kept.
void ZKNavigationPlanner::changeEndPositionOfRoute(IZKNavRoute& route) const
{
    IZKNavRoute::RouteShapes const& shapes = route.getRouteShapes();
    if (mEnd != nullptr)
    {
        if (!shapes.empty())
        {
            route.setExitPos(shapes.back()->mCentre);
        }
    }
    else
    {
        route.setExitPos(mStart != nullptr ? mFrom : ZKUVector3());
    }
}
