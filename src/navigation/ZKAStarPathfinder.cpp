/*
 * Searches the graph of navigation shapes for a way from start to end and writes it into a route.
 * getShortestRoute clears the lists, vets the start and opens its neighbours; buildPath then
 * expands the cheapest open node until the end shape is vetted or nothing more can be opened.
 * buildNavigableShapeList follows the parent links back from the last node, fills the route and
 * takes its bridges, and on request its shapes, out of use. prime has to run before each search,
 * because buildPath switches the facing costs off as it goes.
 */
#include "navigation/ZKAStarPathfinder.h"

#include "core/math/FloatEqual.h"
#include "navigation/IZKNavRoute.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKPathingBias.h"
#include "navigation/ZKPathingNode.h"
#include "navigation/ZKPathingNodePool.h"

#include <algorithm>
#include <cmath>

ZKAStarPathfinder::ZKAStarPathfinder(ZKNavList<ZKNavShape*> const& shapes, ZKPathingNodePool* pool)
    : mShapes(shapes), mOpen(ZKPathingNodePool::kPlannerNodeCount), mPool(pool)
{
    mVetted.reserve(ZKPathingNodePool::kPlannerNodeCount);
    mResult.reserve(ZKPathingNodePool::kPlannerNodeCount);
}

void ZKAStarPathfinder::prime(ZKPathingBias const& bias)
{
    mStartType = bias.startShapeType;
    float const t = 1.0f - bias.terrainPreference;
    // A preference of 0.75 gives a factor of 0.25. A preference of 1 would give 0 and make
    // distances to the preferred type free, so the floor of 0.001 keeps longer ways dearer than
    // shorter ones.
    mTerrainBias = std::fabs(t) <= kEpsilon ? kTerrainBiasFloor : t;
    mPlainCosts = bias.skipFacing;
}

void ZKAStarPathfinder::beginVisits()
{
    if (mVisits.size() < mShapes.size())
    {
        mVisits.resize(mShapes.size());
    }
    // Entries of earlier searches go stale just by carrying an older stamp. A counter that wraps
    // to 0 would match the default stamp of unused entries, so the table is wiped and counting
    // restarts at 1.
    if (++mSearch == 0)
    {
        std::fill(mVisits.begin(), mVisits.end(), Visit());
        mSearch = 1;
    }
}

// A shape outside the list (a start the caller made itself) is not remembered: no neighbour can be it.
void ZKAStarPathfinder::remember(ZKNavShape const& shape, ZKPathingNode* node)
{
    auto const index = static_cast<size_t>(shape.mIndex);
    if (index < mShapes.size() && mShapes[index] == &shape)
    {
        mVisits[index] = {mSearch, node};
    }
}

inline ZKPathingNode* ZKAStarPathfinder::knownNode(ZKNavShape const& shape) const
{
    auto const index = static_cast<size_t>(shape.mIndex);
    if (index >= mShapes.size() || mShapes[index] != &shape || mVisits[index].search != mSearch)
    {
        return nullptr;
    }
    return mVisits[index].node;
}

float ZKAStarPathfinder::heuristicDistanceWithBias(ZKNavShape const& a, ZKNavShape const& b,
                                                   ZKPathingBias const& bias) const
{
    float const d = (b.mCentre - a.mCentre).length();
    // The type of the shape being entered decides, so going from a to b can cost more or less than
    // going back.
    if (b.mType == bias.preferredType)
    {
        return d * mTerrainBias;
    }
    return bias.mode == ZKPathingBias::kModeQuarterOtherType ? d * kOtherTypeFactor : d;
}

float ZKAStarPathfinder::heuristicDistanceAndFacingWithBias(ZKUVector3 const& p, ZKUVector3 const& q,
                                                            ZKPathingBias const& bias)
{
    if (p == q)
    {
        return 0.0f;
    }
    float const d = (q - p).length();
    ZKUVector3 flat = q - p;
    flat.y = 0.0f;
    if (flat.isPreciselyZero())
    {
        return d;
    }
    // Within 25 degrees of the facing a distance of 10 counts as 1, which favours shapes that need
    // little turning.
    float const degrees = bias.facing.getInteriorAngle(flat.normalized()) * 57.29578f;
    return degrees < kFacingDegrees ? d * kFacingFactor : d;
}

void ZKAStarPathfinder::getShortestRoute(ZKNavShape* start, ZKNavShape* end, ZKPathingBias const& bias,
                                         ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes& code,
                                         IZKNavRoute& route)
{
    // A route searched again lets go of its old shapes and bridges first, so that its own
    // reservations do not stand in its way.
    route.resetRoute();
    route.resetBridgeSegment();
    mResult.clear();
    mOpen.clear();
    mVetted.clear();
    beginVisits();
    mPoolExhausted = false;
    mStart = start;
    mEnd = end;
    ZKPathingNode* const first = mPool != nullptr ? mPool->getNode() : nullptr;
    if (first == nullptr)
    {
        code = kNavPathPartial;
        return;
    }
    first->shape = start;
    first->h = heuristicDistanceWithBias(*start, *end, bias);
    first->f = first->h;
    // The start goes straight to the vetted list, so that list is not empty when the route is
    // built, even if nothing else can be opened.
    mVetted.push_back(first);
    remember(*start, first);
    for (NodeConnection const& connection : start->mConnections)
    {
        ZKNavShape* const neighbour = mShapes[connection.index];
        if (neighbour->isUsable() && !addNewNode(first, neighbour, bias))
        {
            break;
        }
    }
    buildPath(bridges, code, bias);
    buildNavigableShapeList(bridges, code, route, bias);
}

// Shapes that are turned down also give true, because false makes the callers stop opening
// neighbours.
bool ZKAStarPathfinder::addNewNode(ZKPathingNode* parent, ZKNavShape* shape, ZKPathingBias const& bias)
{
    ZKPathingNode* const known = knownNode(*shape);
    bool const vetted = known != nullptr && known->openSlot < 0;
    if (bias.animalSize > shape->mMaxAnimalSize || bias.animalSize < shape->mMinAnimalSize || vetted)
    {
        return true;
    }
    if (known != nullptr)
    {
        float const g = parent->g + heuristicDistanceWithBias(*parent->shape, *shape, bias);
        // A cheaper way to an open shape replaces the old one: with g at 12, a parent at 5 and an
        // edge of 4 give 9. h stays, since the shape is no nearer the end.
        if (known->g > g)
        {
            known->g = g;
            known->f = g + known->h;
            known->parent = parent;
            mOpen.costLowered(known);
        }
        return true;
    }
    ZKPathingNode* const node = mPool->getNode();
    if (node == nullptr)
    {
        mPoolExhausted = true;
        return false;
    }
    float edge = 0.0f;
    float estimate = 0.0f;
    if (!mPlainCosts)
    {
        edge = heuristicDistanceAndFacingWithBias(parent->shape->mCentre, shape->mCentre, bias);
        estimate = heuristicDistanceAndFacingWithBias(shape->mCentre, mEnd->mCentre, bias);
    }
    else
    {
        edge = heuristicDistanceWithBias(*parent->shape, *shape, bias);
        estimate = heuristicDistanceWithBias(*shape, *mEnd, bias);
    }
    // The penalty goes in before the weight: an estimate of 30 becomes 130 and h rises from 600 to
    // 2600, so such a shape is put off but not ruled out.
    if (shape->mPathfindingBias > 0.0f)
    {
        estimate += kAvoidedShapeCost;
    }
    node->shape = shape;
    node->parent = parent;
    node->g = parent->g + edge;
    node->h = kHeuristicWeight * estimate;
    node->f = node->g + node->h;
    mOpen.push(node);
    remember(*shape, node);
    return true;
}

bool ZKAStarPathfinder::buildPath(ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes& code,
                                  ZKPathingBias const& bias)
{
    while (!mPoolExhausted)
    {
        // The open list's best node (the first to arrive of equal ones) leaves it for the vetted list.
        ZKPathingNode* const node = mOpen.popBest();
        if (node == nullptr)
        {
            break;
        }
        mVetted.push_back(node);
        // The end is tested when it leaves the open list, not when it is opened, so a cheaper
        // parent can still replace the first one. It is then the last vetted node, which is where
        // buildNavigableShapeList takes it from.
        if (node->shape == mEnd)
        {
            code = kNavPathFound;
            return true;
        }
        for (NodeConnection const& connection : node->shape->mConnections)
        {
            ZKNavShape* const neighbour = mShapes[connection.index];
            if (!neighbour->isUsable() || neighbour->mRouteMark)
            {
                continue;
            }
            // The bridge list is searched only for neighbours that could be taken.
            ZKNavRepBridge const* const bridge = findConnectingBridge(bridges, node->shape, neighbour);
            if ((bridge == nullptr || bridge->mAvailable) && !addNewNode(node, neighbour, bias))
            {
                break;
            }
        }
        // Facing counts only for the neighbours of the start and of the first node expanded; after
        // that the plain biased distance is used.
        mPlainCosts = true;
    }
    code = kNavPathPartial;
    return false;
}

void ZKAStarPathfinder::buildNavigableShapeList(ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes code,
                                                IZKNavRoute& route, ZKPathingBias const& bias)
{
    ZKPathingNode const* const final =
        code != kNavPathPartial ? mVetted.back() : mVetted[getClosestShapeToTarget()];
    // The shape where the way ends is left unreserved, and the loop below does not mark it either.
    final->shape->mRouteMark = false;
    for (ZKPathingNode const* node = final; node != nullptr; node = node->parent)
    {
        mResult.push_back(node->shape);
    }
    std::reverse(mResult.begin(), mResult.end());
    for (size_t i = 0; i < mResult.size(); ++i)
    {
        if (!route.addShape(mResult[i], mResult[i]->mType))
        {
            // The route's stock of shapes is used up: what it holds is only part of the way, and
            // only what it holds is reserved.
            route.setPartialRoute(true);
            break;
        }
        if (bias.reserveShapes && i + 1 < mResult.size())
        {
            mResult[i]->mRouteMark = true;
        }
        if (i == 0)
        {
            continue;
        }
        if (ZKNavRepBridge* const bridge = findConnectingBridge(bridges, mResult[i - 1], mResult[i]))
        {
            // A bridge is taken even when shapes are not reserved, and buildPath does not cross it
            // again until it is made available.
            bridge->mAvailable = false;
            route.addBridgeToRoute(bridge, bridge->mFrom == mResult[i - 1] ? kNavRelationForward : kNavRelationBackward,
                                   static_cast<int>(i));
        }
    }
}

int ZKAStarPathfinder::getClosestShapeToTarget() const
{
    int best = 0;
    float bestGap = kNoGap;
    for (size_t i = 0; i < mVetted.size(); ++i)
    {
        ZKNavShape const& shape = *mVetted[i]->shape;
        // Measured rim to rim: centres 10 apart with radii 3 and 2 leave a gap of 5, and
        // overlapping shapes give a negative one. On a tie the shape vetted first is kept.
        float const gap = (mEnd->mCentre - shape.mCentre).length() - (mEnd->mRadius + shape.mRadius);
        if (gap < bestGap)
        {
            bestGap = gap;
            best = static_cast<int>(i);
        }
    }
    return best;
}

ZKNavRepBridge* ZKAStarPathfinder::findConnectingBridge(ZKNavList<ZKNavRepBridge*> const& bridges,
                                                        ZKNavShape const* a, ZKNavShape const* b)
{
    for (ZKNavRepBridge* bridge : bridges)
    {
        if ((bridge->mFrom == a && bridge->mTo == b) || (bridge->mFrom == b && bridge->mTo == a))
        {
            return bridge;
        }
    }
    return nullptr;
}
