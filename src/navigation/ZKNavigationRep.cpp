/*
 * Stores navigation circles and derives from them the links and bridges that the path search
 * walks. Shapes refer to each other by mIndex, which is their position in mShapes, so a shape
 * keeps its slot while the graph lives and is switched off rather than erased. Adding a shape also
 * files it under its teleport, destination and climb ids and marks it dirty; regenerateNavRep
 * later turns those marks into neighbour links and bridges. Searches go to a pathfinder created on
 * first use, and point queries walk mShapes directly.
 */
#include "navigation/ZKNavigationRep.h"

#include "core/math/ZKFastMath.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "navigation/ZKAStarPathfinder.h"
#include "navigation/ZKCullShape.h"
#include "navigation/ZKNavFeelerTerrainCollisionOperator.h"
#include "navigation/ZKNavUtilities.h"
#include "navigation/ZKPathingBias.h"

#include <algorithm>
#include <numbers>

ZKNavigationRep::ZKNavigationRep(ZKPathingNodePool* nodePool, IZKUMessageHandler& handler)
    : mHandler(handler), mNodePool(nodePool)
{
}

// The lists hold raw pointers, so clearing them alone would free nothing; purgeNavRep does the
// deleting.
ZKNavigationRep::~ZKNavigationRep()
{
    purgeNavRep();
}

// Safe to call repeatedly: the pathfinder is built once and then kept, also across a purge.
// getShortestRoute calls this itself, so an earlier call is optional.
void ZKNavigationRep::startup()
{
    if (!mPathfinder)
    {
        mPathfinder = std::make_unique<ZKAStarPathfinder>(mShapes, mNodePool);
    }
}

// Deletes through the owning lists, then empties every list that shares those pointers. The id
// maps, mRefill, mChangedCulls and mBridgeDirty only borrow shapes, so leaving one of them filled
// would leave dangling pointers.
void ZKNavigationRep::purgeNavRep()
{
    mTeleportSet.clear();
    mOrigins.clear();
    mClimbSets.clear();
    for (ZKNavShape* shape : mShapes)
    {
        delete shape;
    }
    for (ZKCullShape* cull : mCullShapes)
    {
        delete cull;
    }
    for (ZKNavShape* blocker : mBlockers)
    {
        delete blocker;
    }
    // Only bridges in mOwnedBridges are deleted. mBridges lists those in force and may also hold
    // ones passed to addNavRepBridge, which are dropped without being freed here.
    for (ZKNavRepBridge* bridge : mOwnedBridges)
    {
        delete bridge;
    }
    for (ZKNavFeeler* feeler : mFeelers)
    {
        delete feeler;
    }
    mShapes.clear();
    mCullShapes.clear();
    mBlockers.clear();
    mOwnedBridges.clear();
    mBridges.clear();
    mFeelers.clear();
    mTrees.clear();
    mRefill.clear();
    mChangedCulls.clear();
    mBridgeDirty.clear();
    mLastHit = -1;
}

// Matches centre and radius exactly, with no tolerance, and also finds inactive shapes. That is
// how a withdrawn shape is revived when the same circle is added again.
ZKNavShape* ZKNavigationRep::findShape(ZKUVector3 const& centre, float radius) const
{
    for (ZKNavShape* shape : mShapes)
    {
        if (shape->mRadius == radius && shape->mCentre == centre)
        {
            return shape;
        }
    }
    return nullptr;
}

// Compares place and size instead of pointers, so two separate shapes on the same circle count as
// one.
bool ZKNavigationRep::inShapeListByPlace(ShapeList const& list, ZKNavShape const& shape)
{
    for (ZKNavShape const* listed : list)
    {
        if (listed->mRadius == shape.mRadius && listed->mCentre == shape.mCentre)
        {
            return true;
        }
    }
    return false;
}

// A blocker is passed on at once and takes no part in the lookup below. Otherwise a known circle
// is revived and an unknown one is created; both are marked for bridge work and checked against
// the culling shapes. Links to neighbours appear only with the next regenerateNavRep.
void ZKNavigationRep::addNavShape(ZKUVector3 const& centre, float radius,
                                  ZKURefCountedPtr<IZKPropertyVector> const& destinations,
                                  ZKURefCountedPtr<IZKPropertyVector> const& climbDestinations,
                                  ZKUVector3 const* direction, ZKEntityHandle const& parent,
                                  ZKEntityHandle const& owner, bool anchor, bool blocking, eNavShapeType type,
                                  bool interactable, int teleportID, int climbSetID, int maxAnimalSize,
                                  int minAnimalSize, float bias, bool notCuttable)
{
    if (blocking)
    {
        processBlockerShape(centre, radius, parent, owner);
        return;
    }
    ZKNavShape* shape = findShape(centre, radius);
    if (shape != nullptr)
    {
        // A revived shape takes just the new owner. Its type, ids, sizes, bias and links stay as
        // they were first given, and the other arguments are ignored.
        shape->setActive(true);
        shape->mOwner = owner;
        addToBridgesDirtyList(shape);
    }
    else
    {
        // The index passed is the current list size, so it equals the slot that push_back fills
        // next. Connections and mLastHit rely on this match.
        shape = mShapeFactory.createNavShape(centre, radius, parent, owner, anchor, false, type, interactable,
                                             kNavShapeCategoryDefault, false, static_cast<int>(mShapes.size()),
                                             teleportID, climbSetID, maxAnimalSize, minAnimalSize, bias, notCuttable);
        if (shape == nullptr)
        {
            return;
        }
        mShapes.push_back(shape);
        addToBridgesDirtyList(shape);
        attachTeleportAndClimbLinks(*shape, direction, destinations);
        shape->setClimbDestinationList(climbDestinations);
    }
    cullNewShape(*shape);
}

// Files the shape under its ids so that bridges can be found from either end: mOrigins maps a
// destination id to the shapes leading there, mTeleportSet maps an id to the shapes carrying it. A
// negative teleport or climb id means the shape has none.
void ZKNavigationRep::attachTeleportAndClimbLinks(ZKNavShape& shape, ZKUVector3 const* direction,
                                                  ZKURefCountedPtr<IZKPropertyVector> const& destinations)
{
    shape.setDestinationList(destinations);
    for (int id : shape.mDestinations)
    {
        mOrigins[id].push_back(&shape);
    }
    if (shape.mTeleportID >= 0)
    {
        mTeleportSet[shape.mTeleportID].push_back(&shape);
        // The facing comes from the caller if given, else from the owner's forward axis, else it
        // stays the Z axis when the owner no longer resolves to an entity.
        ZKUVector3 facing = ZKUVector3::kVectorAxisZ;
        if (direction != nullptr)
        {
            facing = *direction;
        }
        else if (IZKEntity const* const owner = shape.mOwner.getConst())
        {
            owner->getWorldTransform().getAxisForward(facing);
        }
        shape.mTeleportDirection = std::make_unique<ZKUVector3>(facing);
    }
    if (shape.mClimbSetID >= 0)
    {
        mClimbSets[shape.mClimbSetID].push_back(&shape);
        // Picks up trees recorded before this shape; addTreeInfo covers trees that come later.
        // Together they make the order of adding trees and shapes irrelevant to which pairs meet.
        for (TreeRecord const& tree : mTrees)
        {
            if (ZKNavUtilities::horizontalDistanceSqr(tree.position, shape.mCentre) < kTreeReachSqr)
            {
                shape.setTreeInfo(tree.position, tree.radius);
            }
        }
    }
}

void ZKNavigationRep::addTreeInfo(ZKUVector3 const& position, float radius)
{
    mTrees.push_back({position, radius});
    for (ZKNavShape* shape : mShapes)
    {
        // The reach is compared squared and strictly: a tree 3.9 m away gives 15.21 and is taken,
        // one at exactly 4 m gives 16 and is not.
        if (shape->mClimbSetID >= 0 &&
            ZKNavUtilities::horizontalDistanceSqr(position, shape->mCentre) < kTreeReachSqr)
        {
            shape->setTreeInfo(position, radius);
        }
    }
}

// Links each overlapping pair of usable shapes of the same type in both directions. Land and water
// never join here. Existing links are not removed, so a full rebuild must clear mConnections
// first, as regenerateNavRep does.
void ZKNavigationRep::buildConnectivityGraph()
{
    for (size_t i = 0; i < mShapes.size(); ++i)
    {
        ZKNavShape& a = *mShapes[i];
        if (!a.isUsable())
        {
            continue;
        }
        // Starting after i visits each pair once. The work grows with the square of the count:
        // 1000 usable shapes make 499,500 pairs.
        for (size_t j = i + 1; j < mShapes.size(); ++j)
        {
            ZKNavShape& b = *mShapes[j];
            if (!b.isUsable() || a.mType != b.mType || (a.dupConnection(b.mIndex) && b.dupConnection(a.mIndex)))
            {
                continue;
            }
            float weight = 0.0f;
            if (ZKNavUtilities::determineNavShapeOverlap(a, b, weight))
            {
                a.addConnection(b.mIndex, weight);
                b.addConnection(a.mIndex, weight);
            }
        }
    }
}

// The order matters: fillers must exist before neighbours are linked, neighbours must be known
// before dirty marks spread along them, and bridge links go in last because the rebuild clears all
// connections.
void ZKNavigationRep::regenerateNavRep(ZKNavFeelerTerrainCollisionOperator& terrain)
{
    mFillerBudget = kMaxFillersPerRegeneration;
    mFillersCapped = false;
    // Iterates over a copy, so the loop is unaffected if filling changes mRefill. The member is
    // emptied afterwards.
    ShapeList const refill = mRefill;
    for (ZKNavShape* shape : refill)
    {
        checkAndFillQuadrant(*shape, shape->mCentre, shape->mRadius);
    }
    mRefill.clear();
    mChangedCulls.clear();
    for (ZKNavShape* shape : mShapes)
    {
        shape->mConnections.clear();
    }
    buildConnectivityGraph();
    // The copy limits spreading to the shapes marked before this loop, while mBridgeDirty itself
    // may grow. Without it the marks could run on from neighbour to neighbour.
    ShapeList const dirtyAtStart = mBridgeDirty;
    for (ZKNavShape* shape : dirtyAtStart)
    {
        addToConnectionsToDirtyList(shape);
    }
    // Indexed with the size read anew each time, so shapes marked during the loop are handled too
    // and growth of the list does no harm.
    for (size_t d = 0; d < mBridgeDirty.size(); ++d)
    {
        ZKNavShape* const shape = mBridgeDirty[d];
        for (size_t b = 0; b < mBridges.size();)
        {
            if (mBridges[b]->mFrom == shape)
            {
                // The index stays put after a removal, so that the bridge now in this slot is
                // examined as well. Only bridges that start at the shape go; those arriving from
                // elsewhere belong to their own start shape.
                removeNavRepBridge(static_cast<int>(b));
            }
            else
            {
                ++b;
            }
        }
        // A shape that is no longer usable has lost its outgoing bridges above and gets no new
        // ones.
        if (shape->isUsable())
        {
            updateSingleNavRepBridge(*shape, terrain);
            createTeleportBridgesForShape(shape);
            createClimbingBridgesForShape(shape);
        }
    }
    mBridgeDirty.clear();
    // Runs over all bridges, not just the rebuilt ones, because clearing mConnections also dropped
    // the links of bridges that did not change.
    for (ZKNavRepBridge const* bridge : mBridges)
    {
        addConnectionsForNavRepBridge(*bridge);
    }
    ZKUMessage const rebuild(ZKUMsg::RebuildRoutes);
    // Sent last, so that listeners who ask for a route at once search the finished graph.
    mHandler.dispatchMessage(rebuild);
}

// The outcome is in code and route; the return value says nothing about success. The pathfinder is
// primed with the same bias before each search.
bool ZKNavigationRep::getShortestRoute(ZKNavShape* start, ZKNavShape* end, IZKNavRoute& route,
                                       eNavSystemPathCodes& code, ZKPathingBias const& bias)
{
    startup();
    mPathfinder->prime(bias);
    mPathfinder->getShortestRoute(start, end, bias, mBridges, code, route);
    return true;
}

bool ZKNavigationRep::positionWithinNavRep(ZKUVector3 const& p)
{
    // Tries the shape that matched last time first, since successive queries often fall close
    // together. The bounds test keeps a stale index from reaching past the list.
    if (mLastHit >= 0 && mLastHit < static_cast<int>(mShapes.size()) && mShapes[mLastHit]->pointWithin(p))
    {
        return true;
    }
    for (ZKNavShape const* shape : mShapes)
    {
        if (shape->pointWithin(p))
        {
            mLastHit = shape->mIndex;
            return true;
        }
    }
    return false;
}

// Returns the first shape in list order that holds the point, not the nearest. Shapes whose top is
// at or below height are passed over: centre at 2 with radius 3 tops out at 5 and is skipped for a
// height of 5.
ZKNavShape* ZKNavigationRep::adjustedPositionWithinNavRep(ZKUVector3 const& p, float buffer, float height) const
{
    for (ZKNavShape* shape : mShapes)
    {
        if (!shape->isUsable() || shape->mCentre.y + shape->mRadius <= height)
        {
            continue;
        }
        ZKUVector3 q = p;
        // A point above the centre is lowered to it, so height above the shape does not count
        // against it. With the centre at 2, a point at 4 is tested at 2, while a point at 1 stays
        // at 1.
        if (p.y >= shape->mCentre.y)
        {
            q.y = shape->mCentre.y;
        }
        if (shape->bufferedPointWithin(q, buffer))
        {
            return shape;
        }
    }
    return nullptr;
}

// Scans from the back, so where circles overlap the one added last wins. Pointers that are not
// null on entry are kept, so callers must clear them first; one shape may fill both.
void ZKNavigationRep::getNavShapesForStartAndEnd(ZKUVector3 const& from, ZKUVector3 const& to, ZKNavShape** start,
                                                 ZKNavShape** end, eNavShapeType startType,
                                                 eNavShapeType endType) const
{
    for (auto it = mShapes.rbegin(); it != mShapes.rend() && (*start == nullptr || *end == nullptr); ++it)
    {
        ZKNavShape* const shape = *it;
        if (!shape->isUsable())
        {
            continue;
        }
        if (*start == nullptr && shape->mType == startType && shape->pointWithin(from))
        {
            *start = shape;
        }
        if (*end == nullptr && shape->mType == endType && shape->pointWithin(to))
        {
            *end = shape;
        }
    }
}

// Looks for the nearest usable shape of the type with its centre less than 7 m away horizontally.
// When none qualifies it returns false and leaves both shape and position untouched.
bool ZKNavigationRep::getClosestShape(ZKUVector3 const& p, ZKUVector3& position, ZKNavShape** shape,
                                      eNavShapeType type) const
{
    constexpr float kQueryRadius = 0.1f;
    float bestGap = 10000.0f;
    float bestHeight = 100000.0f;
    bool taken = false;
    for (ZKNavShape* candidate : mShapes)
    {
        if (!candidate->isUsable() || candidate->mType != type ||
            ZKNavUtilities::horizontalDistanceSqr(p, candidate->mCentre) >= kClosestReachSqr)
        {
            continue;
        }
        // The gap is measured in three dimensions to the circle's edge and goes negative inside
        // it. A centre 5 m away with radius 2 gives 5 - 2.1 = 2.9.
        float const gap = ZKFastMath::Sqrt((p - candidate->mCentre).lengthSqr()) - (kQueryRadius + candidate->mRadius);
        float const height = std::fabs(p.y - candidate->mCentre.y);
        // Until a shape less than 1 m off in height is held, any height may win on gap; after that
        // only shapes inside the band can replace it. Say a shape 3 m off with gap 0.5 is held:
        // one 0.2 m off with gap 0.4 replaces it, and then one 2 m off with gap 0.1 is refused.
        if (gap < bestGap && (height <= kClosestHeightBand || bestHeight >= kClosestHeightBand))
        {
            bestGap = gap;
            bestHeight = height;
            *shape = candidate;
            position = candidate->mCentre;
            taken = true;
        }
    }
    return taken;
}

// Adds up the area of the circle covered by shapes of the type until it reaches the wanted
// fraction. For radius 1 and fraction 0.5 the target is about 1.57. Area shared by two shapes is
// counted for both, so the sum is an estimate that can run high.
bool ZKNavigationRep::isSphereWithinNavRep(ZKUVector3 const& centre, float radius, eNavShapeType type,
                                           float fraction) const
{
    float const pi = std::numbers::pi_v<float>;
    float const target = fraction * pi * radius * radius;
    float covered = 0.0f;
    for (ZKNavShape const* shape : mShapes)
    {
        if (!shape->isUsable() || shape->mType != type)
        {
            continue;
        }
        float const reach = shape->mRadius + radius;
        float const d2 = (shape->mCentre - centre).lengthSqr();
        if (d2 >= reach * reach)
        {
            continue;
        }
        // Full containment is granted with 2.5 percent slack: a shape of radius 3 around a circle
        // of radius 1 counts up to 2.05 between centres instead of 2. Squaring makes the same test
        // work when the shape is the smaller one and the difference is negative.
        float const inner = 1.025f * (shape->mRadius - radius);
        if (d2 <= inner * inner)
        {
            // A larger or equal shape holds the whole circle, which settles the question whatever
            // the fraction. A smaller one lies inside it and adds its own full area.
            if (shape->mRadius >= radius)
            {
                return true;
            }
            covered += pi * shape->mRadius * shape->mRadius;
        }
        else
        {
            covered += ZKNavUtilities::approximateAreaofCircleIntersection(shape->mCentre, shape->mRadius, centre,
                                                                          radius);
        }
        if (covered >= target)
        {
            return true;
        }
    }
    // Still true here when the target is zero, for example with fraction 0 and no shape near.
    return covered >= target;
}

bool ZKNavigationRep::holdsPoint(ZKUVector3 const& p, eNavShapeType type) const
{
    return std::any_of(mShapes.begin(), mShapes.end(), [&](ZKNavShape const* shape)
                       { return shape->isUsable() && shape->mType == type && shape->pointWithin(p); });
}

// Appends to out without clearing it, so results of several calls can be gathered. Only
// interactable land shapes qualify.
void ZKNavigationRep::getShapesIfPointInNavRep(ZKUVector3 const& p, ShapeList& out) const
{
    for (ZKNavShape* shape : mShapes)
    {
        if (shape->mInteractable && shape->isUsable() && shape->mType == kNavShapeLand && shape->pointWithin(p))
        {
            out.push_back(shape);
        }
    }
}

// Counts only active shapes, culls and blockers, but every bridge in mBridges.
ZKNavigationRep::Census ZKNavigationRep::getCensus() const
{
    Census census;
    for (ZKNavShape const* shape : mShapes)
    {
        if (!shape->mActive)
        {
            continue;
        }
        // Cut overlaps the other counts: a disabled ground circle adds one to cut and one to
        // ground. Fillers are kept out of ground and water, so those two count placed circles
        // alone.
        census.cut += shape->mDisabled ? 1 : 0;
        census.fillers += shape->mFiller ? 1 : 0;
        census.ground += !shape->mFiller && shape->mType == kNavShapeLand ? 1 : 0;
        census.water += !shape->mFiller && shape->mType == kNavShapeWater ? 1 : 0;
    }
    for (ZKCullShape const* cull : mCullShapes)
    {
        census.culls += cull->mActive ? 1 : 0;
    }
    for (ZKNavShape const* blocker : mBlockers)
    {
        census.blockers += blocker->mActive ? 1 : 0;
    }
    for (ZKNavRepBridge const* bridge : mBridges)
    {
        census.jumpBridges += bridge->mType == kNavBridgeJump ? 1 : 0;
        census.waterBridges += bridge->mType == kNavBridgeWater ? 1 : 0;
        census.teleportBridges += bridge->mType == kNavBridgeTeleport ? 1 : 0;
        census.climbBridges += bridge->mType == kNavBridgeClimb ? 1 : 0;
    }
    return census;
}
