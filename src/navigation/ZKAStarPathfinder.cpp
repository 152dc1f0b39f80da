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
    : mShapes(shapes), mPool(pool)
{
    mOpen.reserve(ZKPathingNodePool::kPlannerNodeCount);
    mVetted.reserve(ZKPathingNodePool::kPlannerNodeCount);
    mResult.reserve(ZKPathingNodePool::kPlannerNodeCount);
}

void ZKAStarPathfinder::prime(ZKPathingBias const& bias)
{
    mStartType = bias.startShapeType;
    float const t = 1.0f - bias.terrainPreference;
    mTerrainBias = std::fabs(t) <= kEpsilon ? kTerrainBiasFloor : t;
    mPlainCosts = bias.skipFacing;
}

float ZKAStarPathfinder::heuristicDistanceWithBias(ZKNavShape const& a, ZKNavShape const& b,
                                                   ZKPathingBias const& bias) const
{
    float const d = (b.mCentre - a.mCentre).length();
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
    mVetted.push_back(first);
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

bool ZKAStarPathfinder::addNewNode(ZKPathingNode* parent, ZKNavShape* shape, ZKPathingBias const& bias)
{
    if (bias.animalSize > shape->mMaxAnimalSize || bias.animalSize < shape->mMinAnimalSize ||
        nodeInVettedList(shape))
    {
        return true;
    }
    if (ZKPathingNode* const open = nodeInOpenList(shape))
    {
        float const g = parent->g + heuristicDistanceWithBias(*parent->shape, *shape, bias);
        if (open->g > g)
        {
            open->g = g;
            open->f = g + open->h;
            open->parent = parent;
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
    if (shape->mPathfindingBias > 0.0f)
    {
        estimate += kAvoidedShapeCost;
    }
    node->shape = shape;
    node->parent = parent;
    node->g = parent->g + edge;
    node->h = kHeuristicWeight * estimate;
    node->f = node->g + node->h;
    mOpen.push_back(node);
    return true;
}

bool ZKAStarPathfinder::buildPath(ZKNavList<ZKNavRepBridge*> const& bridges, eNavSystemPathCodes& code,
                                  ZKPathingBias const& bias)
{
    while (!mPoolExhausted)
    {
        if (mOpen.empty())
        {
            break;
        }
        // The open list's best node (the first of equal ones) leaves it for the vetted list.
        auto const best = std::min_element(mOpen.begin(), mOpen.end(),
                                           [](ZKPathingNode const* a, ZKPathingNode const* b) { return a->f < b->f; });
        ZKPathingNode* const node = *best;
        mOpen.erase(best);
        mVetted.push_back(node);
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
            bridge->mAvailable = false;
            route.addBridgeToRoute(bridge, bridge->mFrom == mResult[i - 1] ? kNavRelationForward : kNavRelationBackward,
                                   static_cast<int>(i));
        }
    }
}

ZKPathingNode* ZKAStarPathfinder::nodeInOpenList(ZKNavShape const* shape) const
{
    for (ZKPathingNode* node : mOpen)
    {
        if (node->shape == shape)
        {
            return node;
        }
    }
    return nullptr;
}

bool ZKAStarPathfinder::nodeInVettedList(ZKNavShape const* shape) const
{
    return std::any_of(mVetted.begin(), mVetted.end(), [shape](ZKPathingNode const* n) { return n->shape == shape; });
}

int ZKAStarPathfinder::getClosestShapeToTarget() const
{
    int best = 0;
    float bestGap = kNoGap;
    for (size_t i = 0; i < mVetted.size(); ++i)
    {
        ZKNavShape const& shape = *mVetted[i]->shape;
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
