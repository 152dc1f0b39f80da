// Feelers on ledges and the jump, water, teleport and climb bridges built from them and from the
// shapes' teleport and climb IDs.
#include "core/math/ZKULineSegment.h"
#include "core/math/ZKUTransform.h"
#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKNavFeelerNavShapeOperator.h"
#include "navigation/ZKNavFeelerTerrainCollisionOperator.h"
#include "navigation/ZKNavigationRep.h"

#include <algorithm>

// Both paths end in tryAddNavFeeler. A feeler matching one already in mFeelers is offered again as
// that object, so mFeelers holds no second copy; otherwise the scratch values are copied into a
// new one. When the generator returns null, nothing changes but the scratch members.
void ZKNavigationRep::constructNavFeelers(ZKULineSegment const& segment, float distance,
                                          ZKUTransform const& transform, bool applyTranslation)
{
    mFeelerScratchList.clear();
    if (mFeelerGenerator.constructNavFeeler(segment, distance, transform, applyTranslation, mScratchFeeler,
                                            mFeelerScratchList) == nullptr)
    {
        return;
    }
    if (ZKNavFeeler* const existing = navFeelerAlreadyExist())
    {
        tryAddNavFeeler(mFeelerScratchList, existing, false);
        return;
    }
    ZKNavFeeler* const feeler = mFeelerGenerator.createFeeler();
    if (feeler != nullptr)
    {
        *feeler = mScratchFeeler;
        tryAddNavFeeler(mFeelerScratchList, feeler, true);
    }
}

// Compares with mScratchFeeler, so constructNavFeeler must have filled it first. Position and
// direction must both match; two feelers at one point facing different ways stay separate.
ZKNavFeeler* ZKNavigationRep::navFeelerAlreadyExist() const
{
    for (ZKNavFeeler* feeler : mFeelers)
    {
        if (feeler->mPosition == mScratchFeeler.mPosition && feeler->mDirection == mScratchFeeler.mDirection)
        {
            return feeler;
        }
    }
    return nullptr;
}

// Gives the feeler to the first shape in the list whose centre lies behind it. For a feeler at x =
// 10 pointing along +x, a centre at x = 4 gives -6 and takes it, while one at x = 13 gives 3 and
// is passed over. A new feeler that no shape takes is deleted here, so the caller must not use its
// pointer afterwards.
void ZKNavigationRep::tryAddNavFeeler(ShapeList const& list, ZKNavFeeler* feeler, bool isNew)
{
    for (ZKNavShape* shape : list)
    {
        if ((shape->mCentre - feeler->mPosition).dot(feeler->mDirection) < 0.0f)
        {
            if (isNew)
            {
                mFeelers.push_back(feeler);
            }
            shape->mHasFeelers = true;
            shape->mFeelers.push_back(feeler);
            feeler->mOwner = shape;
            return;
        }
    }
    if (isNew)
    {
        delete feeler;
    }
}

// Spreads through the shapes whose bridges may depend on this one. The shape is listed before the
// recursion starts, and a listed shape returns at once; that is what ends the recursion when two
// shapes lead to each other.
void ZKNavigationRep::addToBridgesDirtyList(ZKNavShape* shape)
{
    if (std::find(mBridgeDirty.begin(), mBridgeDirty.end(), shape) != mBridgeDirty.end())
    {
        return;
    }
    mBridgeDirty.push_back(shape);
    for (ZKNavFeeler const* feeler : mFeelers)
    {
        if (feeler->mOwner != nullptr && ZKNavFeelerNavShapeOperator::checkShape(*shape, *feeler))
        {
            addToBridgesDirtyList(feeler->mOwner);
        }
    }
    for (ZKNavFeeler* feeler : shape->mFeelers)
    {
        if (feeler->mBridge == nullptr)
        {
            continue;
        }
        // Unlinking lets updateSingleNavRepBridge try this feeler again, as it skips feelers that
        // still have a bridge. The bridge object itself is not deleted here. A bridge that ends at
        // this shape is left to the shape it starts from.
        if (feeler->mBridge->mFrom == shape)
        {
            feeler->mBridge = nullptr;
        }
        else if (feeler->mBridge->mTo == shape)
        {
            addToBridgesDirtyList(feeler->mBridge->mFrom);
        }
    }
}

// A connection's index is used as a position in mShapes, so reordering that list would break this
// lookup.
void ZKNavigationRep::addToConnectionsToDirtyList(ZKNavShape* shape)
{
    for (NodeConnection const& connection : shape->mConnections)
    {
        addToBridgesDirtyList(mShapes[connection.index]);
    }
}

// A bridge can be in mOwnedBridges without being in mBridges. Only the second list counts as in
// force, which is how callers tell a bridge to be revived from one already at work.
bool ZKNavigationRep::bridgeInForce(ZKNavRepBridge const* bridge) const
{
    return std::find(mBridges.begin(), mBridges.end(), bridge) != mBridges.end();
}

void ZKNavigationRep::updateSingleNavRepBridge(ZKNavShape& shape, ZKNavFeelerTerrainCollisionOperator& terrain)
{
    if (shape.mType != kNavShapeLand)
    {
        return;
    }
    for (ZKNavFeeler* feeler : shape.mFeelers)
    {
        ZKUVector3 landing;
        eZKSurfaceType surface = kSurfaceTypeInvalid;
        // A feeler keeps the bridge it has until addToBridgesDirtyList unlinks it. The collision
        // test supplies both landing and surface for the steps below.
        if (feeler->mBridge != nullptr || !terrain.getCollisionWithSurface(*feeler, landing, surface))
        {
            continue;
        }
        eNavRepBridgeType const type = surface == kSurfaceTypeWater ? kNavBridgeWater : kNavBridgeJump;
        eNavRepBridgeResult result = kNavBridgeReused;
        ZKNavRepBridge* const bridge = ZKNavFeelerNavShapeOperator::attemptBridge(type, *feeler, &shape, mShapes,
                                                                                 landing, mOwnedBridges, result);
        if (bridge != nullptr)
        {
            feeler->mBridge = bridge;
            // attemptBridge may return a bridge that is already in mBridges, so it is added only
            // when missing.
            if (!bridgeInForce(bridge))
            {
                addNavRepBridge(bridge);
            }
        }
    }
}

// Appends to out without clearing it, and a shape found under two of the ids is appended twice.
void ZKNavigationRep::getDestinationShapes(ZKNavShape const* shape, ShapeList& out, IdMap& map,
                                           ZKNavList<int> const& ids)
{
    for (int id : ids)
    {
        for (ZKNavShape* candidate : map[id])
        {
            if (candidate->isUsable() && candidate != shape)
            {
                out.push_back(candidate);
            }
        }
    }
}

void ZKNavigationRep::getOriginShapes(ShapeList& out, ZKNavShape const* shape)
{
    for (ZKNavShape* origin : mOrigins[shape->mTeleportID])
    {
        if (origin->isUsable() && origin != shape)
        {
            out.push_back(origin);
        }
    }
}

// The list is not cleared between the passes, so the destinations are also tried as starting
// points in the second one. tryAddTeleportBridge turns down a pair that is already joined.
void ZKNavigationRep::createTeleportBridgesForShape(ZKNavShape* shape)
{
    ShapeList linked;
    getDestinationShapes(shape, linked, mTeleportSet, shape->mDestinations);
    for (ZKNavShape* destination : linked)
    {
        tryAddTeleportBridge(shape, destination);
    }
    // A negative ID means the shape is no teleport target, so it has no origins to look up.
    if (shape->mTeleportID >= 0)
    {
        getOriginShapes(linked, shape);
    }
    for (ZKNavShape* origin : linked)
    {
        tryAddTeleportBridge(origin, shape);
    }
}

void ZKNavigationRep::createClimbingBridgesForShape(ZKNavShape* shape)
{
    ShapeList destinations;
    getDestinationShapes(shape, destinations, mClimbSets, shape->mClimbDestinations);
    for (ZKNavShape* destination : destinations)
    {
        tryAddClimbingBridge(shape, destination);
    }
}

// One-way unless the far shape lists the near one's ID among its own destinations. With from's ID
// 3, a list of {5, 3} gives a two-way bridge and {5} a directed one.
bool ZKNavigationRep::isTeleportDirected(ZKNavShape const& from, ZKNavShape const& to)
{
    return std::find(to.mDestinations.begin(), to.mDestinations.end(), from.mTeleportID) == to.mDestinations.end();
}

// The bridge goes into mOwnedBridges only; the caller must still fill it and put it in force.
// Returns null when the allocation fails.
ZKNavRepBridge* ZKNavigationRep::makeOwnedBridge()
{
    ZKNavRepBridge* const bridge = new (kAllocBucketGeneral) ZKNavRepBridge();
    if (bridge != nullptr)
    {
        mOwnedBridges.push_back(bridge);
    }
    return bridge;
}

// Keeps one bridge per pair. One already in force from from to to is left untouched, an idle one
// is filled anew and revived, and one running the other way stops the attempt.
void ZKNavigationRep::tryAddTeleportBridge(ZKNavShape* from, ZKNavShape* to)
{
    ZKNavRepBridge* reuse = nullptr;
    for (ZKNavRepBridge* bridge : mOwnedBridges)
    {
        if (bridge->evaluateParentAndChildForSimilarity(from, to))
        {
            if (bridgeInForce(bridge))
            {
                return;
            }
            reuse = bridge;
            break;
        }
        if (bridge->evaluateParentAndChildForSimilarity(to, from))
        {
            return;
        }
    }
    ZKNavRepBridge* const bridge = reuse != nullptr ? reuse : makeOwnedBridge();
    if (bridge == nullptr)
    {
        return;
    }
    bridge->updateBridge(kNavBridgeTeleport, from, to, from->mCentre, to->mCentre, isTeleportDirected(*from, *to));
    addNavRepBridge(bridge);
}

// Unlike the teleport version, this refreshes a matching bridge even while it is in force, so the
// add at the end needs its own check. Climb bridges are never directed.
void ZKNavigationRep::tryAddClimbingBridge(ZKNavShape* from, ZKNavShape* to)
{
    ZKNavRepBridge* reuse = nullptr;
    for (ZKNavRepBridge* bridge : mOwnedBridges)
    {
        if (bridge->evaluateParentAndChildForSimilarity(from, to))
        {
            reuse = bridge;
            break;
        }
        if (bridge->evaluateParentAndChildForSimilarity(to, from))
        {
            return;
        }
    }
    ZKNavRepBridge* const bridge = reuse != nullptr ? reuse : makeOwnedBridge();
    if (bridge == nullptr)
    {
        return;
    }
    bridge->updateBridge(kNavBridgeClimb, from, to, from->mCentre, to->mCentre, false);
    if (!bridgeInForce(bridge))
    {
        addNavRepBridge(bridge);
    }
}

// Fills the gap with the last bridge, so order is lost: removing index 1 from A, B, C, D leaves A,
// D, C. A loop going forward must look at the same index again. The index must be valid, and the
// bridge object is not deleted.
void ZKNavigationRep::removeNavRepBridge(int index)
{
    mBridges[index] = mBridges.back();
    mBridges.pop_back();
}

void ZKNavigationRep::addConnectionsForNavRepBridge(ZKNavRepBridge const& bridge)
{
    bridge.mFrom->addConnection(bridge.mTo->mIndex, kBridgeWeight);
    if (!bridge.mDirected)
    {
        bridge.mTo->addConnection(bridge.mFrom->mIndex, kBridgeWeight);
    }
}
