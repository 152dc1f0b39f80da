/*
 * Allocates the graph's shapes from one memory bucket and hands them back as raw pointers, keeping
 * and freeing none of them. A walkable shape is made in two steps: the constructor takes its
 * place, size, handles, type and index, and the other settings are assigned afterwards. A culling
 * shape is complete once constructed.
 */
#include "navigation/ZKNavRepShapeFactory.h"

#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKCullShape.h"
#include "navigation/ZKNavShape.h"

namespace
{
// The graph's shapes live in the navigation bucket.
constexpr eAllocBucket kNavRepShapeBucket = static_cast<eAllocBucket>(2);
} // namespace

ZKNavShape* ZKNavRepShapeFactory::createNavShape(ZKUVector3 const& centre, float radius,
                                                 ZKEntityHandle const& parent, ZKEntityHandle const& owner,
                                                 bool anchor, bool blocking, eNavShapeType type,
                                                 bool interactable, eNavSystemShapeCategories category,
                                                 bool filler, int index, int teleportID, int climbSetID,
                                                 int maxAnimalSize, int minAnimalSize, float const& bias,
                                                 bool const& notCuttable) const
{
    auto* const shape = new (kNavRepShapeBucket) ZKNavShape(centre, radius, parent, owner, type, index);
    // Has to come before the assignments below, which would otherwise write through null.
    if (shape == nullptr)
    {
        return nullptr;
    }
    shape->mCategory = category;
    shape->mAnchor = anchor;
    shape->mBlocking = blocking;
    shape->mInteractable = interactable;
    shape->mFiller = filler;
    shape->mTeleportID = teleportID;
    shape->mClimbSetID = climbSetID;
    shape->mMaxAnimalSize = maxAnimalSize;
    shape->mMinAnimalSize = minAnimalSize;
    shape->mPathfindingBias = bias;
    shape->mNotCuttable = notCuttable;
    return shape;
}

ZKCullShape* ZKNavRepShapeFactory::createCullingShape(ZKUVector3 const& centre, float radius,
                                                      ZKEntityHandle const& parent,
                                                      ZKEntityHandle const& owner,
                                                      eNavSystemShapeCategories category) const
{
    // Nothing is assigned after construction, so a failed allocation can go straight back as null.
    // The category is a constructor argument here, unlike in createNavShape.
    return new (kNavRepShapeBucket) ZKCullShape(centre, radius, parent, owner, category, 2, 0);
}
