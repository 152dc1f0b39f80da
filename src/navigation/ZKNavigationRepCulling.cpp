// Culling shapes, blockers and the quadrant refill of cut shapes.
#include "core/memory/ZKMemoryOperators.h"
#include "navigation/ZKCullShape.h"
#include "navigation/ZKNavUtilities.h"
#include "navigation/ZKNavigationRep.h"

// Tests a circle against the culls, leaving out those of the given owner. Unusable culls still
// enter the overlapping list and set any, but not overlapsActive or contained, so callers must
// check isUsable themselves. Touching edges do not count as overlap.
void ZKNavigationRep::calculateIntersectInfo(ZKUVector3 const& centre, float radius, CullList const& culls,
                                             bool containmentTest, bool collectAll, IntersectInfo& info,
                                             ZKEntityHandle const& owner) const
{
    info.any = false;
    info.overlapsActive = false;
    info.contained = false;
    info.overlapping.clear();
    bool const ownerKnown = owner.isValid();
    for (ZKCullShape* cull : culls)
    {
        if (ownerKnown && cull->ownedBy(owner))
        {
            continue;
        }
        float const d2 = (cull->mCentre - centre).lengthSqr();
        float const reach = cull->mRadius + radius;
        if (d2 < reach * reach)
        {
            if (cull->isUsable())
            {
                info.overlapsActive = true;
                float const inner = cull->mRadius - radius;
                // Contained means that distance plus radius stays below the cull's radius. For a
                // cull of 10 and a circle of 3, a distance of 6 is contained (36 < 49), while 8
                // only overlaps (64 < 169). The radii are compared first because squaring hides a
                // negative difference: 2 against 10 would give 64 and pass.
                if (containmentTest && cull->mRadius > radius && d2 < inner * inner)
                {
                    info.contained = true;
                }
            }
            info.overlapping.push_back(cull);
            info.any = true;
        }
        // Without collectAll the scan ends once no flag can change any more, so the overlapping
        // list may then be incomplete.
        if (!collectAll && info.any && info.overlapsActive && (!containmentTest || info.contained))
        {
            return;
        }
    }
}

// Records the culls already lying over a new shape and queues it for refilling if they cut it. The
// full list is collected because each usable cull must be recorded on the shape.
void ZKNavigationRep::cullNewShape(ZKNavShape& shape)
{
    IntersectInfo info;
    calculateIntersectInfo(shape.mCentre, shape.mRadius, mCullShapes, false, true, info, shape.mOwner);
    if (!info.any)
    {
        return;
    }
    shape.clearChildren();
    for (ZKCullShape* cull : info.overlapping)
    {
        if (cull->isUsable())
        {
            shape.pushDisabled(cull);
        }
    }
    if (shape.mActive && shape.mDisabled)
    {
        mRefill.push_back(&shape);
    }
}

void ZKNavigationRep::addCullingShape(ZKEntityHandle const& parent, ZKEntityHandle const& owner,
                                      ZKUVector3 const& centre, float radius)
{
    ZKCullShape* cull = nullptr;
    for (ZKCullShape* existing : mCullShapes)
    {
        // A cull of exactly the same place and size is revived and handed to the new owner instead
        // of adding a twin.
        if (existing->mRadius == radius && existing->mCentre == centre)
        {
            cull = existing;
            cull->setActive(true);
            cull->mOwner = owner;
            break;
        }
    }
    if (cull == nullptr)
    {
        cull = mShapeFactory.createCullingShape(centre, radius, parent, owner, kNavShapeCategoryDefault);
        if (cull == nullptr)
        {
            return;
        }
        mCullShapes.push_back(cull);
    }
    // withdrawCuts looks only at mChangedCulls, so a cull missing from it would not be considered
    // there.
    mChangedCulls.push_back(cull);
    for (ZKNavShape* shape : mShapes)
    {
        // Fillers are passed over because they are made by refilling a cut shape; the shape they
        // fill is the one to cut.
        if (shape->mFiller || !shape->mActive || !cuts(*cull, *shape))
        {
            continue;
        }
        shape->pushDisabled(cull);
        if (!inShapeListByPlace(mRefill, *shape))
        {
            shape->clearChildren();
            mRefill.push_back(shape);
        }
    }
}

// The culls must be switched off and listed in the first loop, since withdrawCuts in the second
// reads mChangedCulls to find which cuts to take back.
void ZKNavigationRep::removeNavShape(ZKEntityHandle const& owner)
{
    for (ZKCullShape* cull : mCullShapes)
    {
        if (cull->ownedBy(owner))
        {
            cull->setActive(false);
            mChangedCulls.push_back(cull);
        }
    }
    for (ZKNavShape* shape : mShapes)
    {
        if (shape->mFiller)
        {
            continue;
        }
        if (shape->ownedBy(owner))
        {
            addToBridgesDirtyList(shape);
            shape->setActive(false);
            shape->clearChildren();
        }
        else if (shape->mActive && shape->mDisabled)
        {
            withdrawCuts(*shape);
        }
    }
}

// An owner's culls do not cut that owner's shapes. The weight is only there because the overlap
// test asks for it.
bool ZKNavigationRep::cuts(ZKCullShape const& cull, ZKNavShape const& shape)
{
    float weight = 0.0f;
    return !shape.ownedBy(cull.mOwner) && ZKNavUtilities::determineNavShapeOverlap(shape, cull, weight);
}

// Takes the changed culls off a shape and decides whether it is still cut. The children are
// dropped because they were laid out around the old cuts.
void ZKNavigationRep::withdrawCuts(ZKNavShape& shape)
{
    CullList withdrawn;
    for (ZKCullShape* cull : mChangedCulls)
    {
        if (cuts(*cull, shape))
        {
            withdrawn.push_back(cull);
        }
    }
    if (withdrawn.empty())
    {
        return;
    }
    shape.clearChildren();
    int remaining = static_cast<int>(shape.mDisablingCulls.size());
    for (ZKCullShape const* cull : withdrawn)
    {
        if (shape.popDisabled(cull, remaining))
        {
            --remaining;
        }
    }
    // With three disabling culls, taking off two leaves 1 and the shape is refilled around it;
    // taking off all three leaves 0 and the shape is whole again. The size limit then goes to 2,
    // undoing any lower one that checkAndFillQuadrant took from a cull.
    if (remaining <= 0)
    {
        shape.mDisabled = false;
        shape.mMaxAnimalSize = 2;
    }
    if (shape.mActive && shape.mDisabled && !inShapeListByPlace(mRefill, shape))
    {
        mRefill.push_back(&shape);
    }
}

// Revives a blocker of the same place and size or makes one, then queues the shapes it overlaps
// for refilling. Blockers are kept in mBlockers, apart from mShapes.
void ZKNavigationRep::processBlockerShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                                          ZKEntityHandle const& owner)
{
    ZKNavShape* blocker = nullptr;
    for (ZKNavShape* existing : mBlockers)
    {
        if (existing->mRadius == radius && existing->mCentre == centre)
        {
            blocker = existing;
            blocker->setActive(true);
            blocker->mOwner = owner;
            break;
        }
    }
    if (blocker == nullptr)
    {
        constexpr float kNoBias = 0.0f;
        constexpr bool kCuttable = false;
        blocker = mShapeFactory.createNavShape(centre, radius, parent, owner, false, true, kNavShapeLand, false,
                                               kNavShapeCategoryDefault, false, 0, -1, -1, 0, 0, kNoBias, kCuttable);
        if (blocker == nullptr)
        {
            return;
        }
        mBlockers.push_back(blocker);
    }
    for (ZKNavShape* shape : mShapes)
    {
        float weight = 0.0f;
        if (ZKNavUtilities::determineNavShapeOverlap(*shape, *blocker, weight) && !inShapeListByPlace(mRefill, *shape))
        {
            mRefill.push_back(shape);
        }
    }
}

// Returns true only when no usable cull touches the circle, telling the caller to put a filler
// there. False means there is nothing left for the caller to do: the circle is covered, too small,
// restricted by animal size, out of budget, or already filled by deeper calls.
bool ZKNavigationRep::checkAndFillQuadrant(ZKNavShape& shape, ZKUVector3 const& p, float r)
{
    // addFiller lowers the budget, which bounds the fillers made across the recursion.
    // mFillersCapped records that the filling was cut short.
    if (mFillerBudget <= 0)
    {
        mFillersCapped = true;
        return false;
    }
    IntersectInfo info;
    calculateIntersectInfo(p, r, mCullShapes, true, false, info, shape.mOwner);
    bool anyUsable = false;
    for (ZKCullShape* cull : info.overlapping)
    {
        if (!cull->isUsable())
        {
            continue;
        }
        anyUsable = true;
        if (cull->mMaxAnimalSize < shape.mMaxAnimalSize)
        {
            // A cull that only admits smaller animals restricts the shape instead of cutting it.
            shape.popDisabled(cull, -1);
            // If the shape admits up to 2 and the cull up to 1, the shape drops to 1 and this
            // circle is not divided.
            shape.mMaxAnimalSize = cull->mMaxAnimalSize;
            if (shape.mDisablingCulls.empty())
            {
                shape.mDisabled = false;
            }
            return false;
        }
    }
    if (!anyUsable)
    {
        return true;
    }
    float const half = 0.5f * r;
    // Either the whole circle lies inside a cull or the next quadrants would be too small to be
    // worth filling. As the radius halves at each level, this also ends the recursion.
    if (info.contained || half < kFillerMinHalfRadius)
    {
        return false;
    }
    // Each quadrant's centre is moved by the same amount along x and z, keeping the height.
    float const offset = half * kQuadrantDiagonal * kFillerGrowth;
    float const bias = half < kFillerSmallHalfRadius ? kSmallFillerBias : shape.mPathfindingBias;
    ZKUVector3 const quadrants[] = {{p.x + offset, p.y, p.z + offset},
                                    {p.x + offset, p.y, p.z - offset},
                                    {p.x - offset, p.y, p.z + offset},
                                    {p.x - offset, p.y, p.z - offset}};
    for (ZKUVector3 const& q : quadrants)
    {
        // A quadrant centred outside the shape is skipped before any recursion. The test uses half
        // as the radius, while the filler placed is scaled by kFillerGrowth.
        if (shape.pointWithin(q) && checkAndFillQuadrant(shape, q, half))
        {
            addFiller(shape, q, half * kFillerGrowth, bias);
        }
    }
    return false;
}

// Uses a shape already at that place and size before making a new one. A usable one keeps its
// bias; an unusable one is switched on with the new bias. Either way it costs one unit of budget,
// but a failed creation costs none.
void ZKNavigationRep::addFiller(ZKNavShape& shape, ZKUVector3 const& q, float radius, float bias)
{
    ZKNavShape* filler = findShape(q, radius);
    if (filler != nullptr)
    {
        if (!filler->isUsable())
        {
            filler->setActive(true);
            filler->mPathfindingBias = bias;
        }
    }
    else
    {
        // The size of mShapes, read before the push, is the position the filler is about to take
        // there. The filler gets no parent or owner handle.
        filler = mShapeFactory.createNavShape(q, radius, ZKEntityHandle(), ZKEntityHandle(), false, false, shape.mType,
                                              shape.mInteractable, kNavShapeCategoryDefault, true,
                                              static_cast<int>(mShapes.size()), -1, -1, shape.mMaxAnimalSize,
                                              shape.mMinAnimalSize, bias, shape.mNotCuttable);
        if (filler == nullptr)
        {
            return;
        }
        mShapes.push_back(filler);
        addToBridgesDirtyList(filler);
    }
    --mFillerBudget;
    // The same filler can come back when a shape is refilled again: keep it listed once.
    for (ZKNavShape const* child : shape.mChildren)
    {
        if (child == filler)
        {
            return;
        }
    }
    shape.mChildren.push_back(filler);
}
