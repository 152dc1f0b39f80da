/*
 * Links the shape a feeler starts from to one below its hook. A ray straight down from the hook
 * picks the target, then the bridge list is searched for a link between the same two shapes before
 * a new one is allocated. Either way the bridge is filled with the feeler's position and the
 * landing point given by the caller.
 */
#include "navigation/ZKNavFeelerNavShapeOperator.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKNavFeeler.h"
#include "navigation/ZKNavRepBridge.h"
#include "navigation/ZKNavShape.h"
#include "navigation/ZKNavUtilities.h"

ZKNavRepBridge* ZKNavFeelerNavShapeOperator::attemptBridge(eNavRepBridgeType type, ZKNavFeeler const& feeler,
                                                           ZKNavShape* owner, ZKNavList<ZKNavShape*> const& shapes,
                                                           ZKUVector3 const& landing,
                                                           ZKNavList<ZKNavRepBridge*>& owned,
                                                           eNavRepBridgeResult& result)
{
    ZKUVector3 const down(0.0f, -1.0f, 0.0f);
    eNavShapeType const landingType = type == kNavBridgeWater ? kNavShapeWater : kNavShapeLand;
    ZKNavShape* target = nullptr;
    for (ZKNavShape* shape : shapes)
    {
        if (!shape->isUsable() || shape == owner || shape->mType != landingType ||
            !shape->rayIntersect(feeler.mHook, down, true))
        {
            continue;
        }
        float weight = 0.0f;
        // Land that overlaps the owner can be reached without a bridge, so the whole attempt ends
        // here rather than trying the next shape.
        if (shape->mType == owner->mType && ZKNavUtilities::determineNavShapeOverlap(*shape, *owner, weight))
        {
            return nullptr;
        }
        // Land that is not interactable is passed over and the search goes on; water needs no such
        // flag.
        if (shape->mType == kNavShapeWater || shape->mInteractable)
        {
            target = shape;
            break;
        }
    }
    if (target == nullptr)
    {
        return nullptr;
    }
    ZKNavRepBridge* bridge = findExistingBridge(owner, target, owned);
    if (bridge != nullptr)
    {
        result = kNavBridgeReused;
    }
    else
    {
        bridge = new (kAllocBucketGeneral) ZKNavRepBridge();
        if (bridge == nullptr)
        {
            return nullptr;
        }
        // The list must hold the new bridge, or later attempts could not find and reuse it.
        owned.push_back(bridge);
        result = kNavBridgeMade;
    }
    bridge->updateBridge(type, owner, target, feeler.mPosition, landing, false);
    return bridge;
}

ZKNavRepBridge* ZKNavFeelerNavShapeOperator::findExistingBridge(ZKNavShape const* from, ZKNavShape const* to,
                                                                ZKNavList<ZKNavRepBridge*> const& bridges)
{
    for (ZKNavRepBridge* bridge : bridges)
    {
        // Direction counts: a bridge from A to B is no match for B to A.
        if (bridge->evaluateParentAndChildForSimilarity(from, to))
        {
            return bridge;
        }
    }
    return nullptr;
}

bool ZKNavFeelerNavShapeOperator::checkShape(ZKNavShape const& shape, ZKNavFeeler const& feeler)
{
    ZKUVector3 const down(0.0f, -1.0f, 0.0f);
    return shape.isUsable() && &shape != feeler.mOwner && shape.rayIntersect(feeler.mHook, down, true) &&
           (shape.mType == kNavShapeWater || shape.mInteractable);
}
