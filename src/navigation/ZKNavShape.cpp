/*
 * Keeps the changing state of one graph circle: its weighted links, the culling shapes that cut
 * it, its fillers and its id lists. The culling shapes, feelers and fillers are held as plain
 * pointers, and nothing here deletes them. pushDisabled raises mDisabled together with its list,
 * while popDisabled shortens the list and leaves the flag alone; in this code the flag is lowered
 * by deactivation.
 */
#include "navigation/ZKNavShape.h"

#include "navigation/ZKCullShape.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>

ZKNavShape::ZKNavShape(ZKUVector3 const& centre, float radius, ZKEntityHandle const& parent,
                       ZKEntityHandle const& owner, eNavShapeType type, int index)
    : ZKBaseNavShape(centre, radius, parent, owner, kNavShapeCategoryDefault, 2, 0), mType(type), mIndex(index)
{
    mConnections.reserve(kReservedConnections);
    mDisablingCulls.reserve(kReservedDisablingCulls);
}

void ZKNavShape::setActive(bool active)
{
    ZKBaseNavShape::setActive(active);
    // Connections, children and id lists are not touched here, so a deactivated shape still holds
    // them.
    if (!active)
    {
        mDisablingCulls.clear();
        mFeelers.clear();
        mDisabled = false;
    }
}

bool ZKNavShape::dupConnection(int index) const
{
    return std::any_of(mConnections.begin(), mConnections.end(),
                       [index](NodeConnection const& c) { return c.index == index; });
}

// Records this side of the link only; the neighbour needs its own call. For an index already
// present the first weight stays.
void ZKNavShape::addConnection(int index, float weight)
{
    if (!dupConnection(index))
    {
        mConnections.push_back({index, weight});
    }
}

void ZKNavShape::readIds(ZKURefCountedPtr<IZKPropertyVector> const& ids, ZKNavList<int>& out)
{
    out.clear();
    if (!ids)
    {
        return;
    }
    for (unsigned long i = 0; i < ids->size(); ++i)
    {
        ZKPropertyValue const* const value = ids->at(i);
        // An entry that is null or does not read as an int is stored as -1 instead of being
        // skipped, so positions in out still match those in ids.
        out.push_back(value != nullptr && value->readsAs<int>() ? value->get<int>() : -1);
    }
}

void ZKNavShape::setDestinationList(ZKURefCountedPtr<IZKPropertyVector> const& ids)
{
    readIds(ids, mDestinations);
}

void ZKNavShape::setClimbDestinationList(ZKURefCountedPtr<IZKPropertyVector> const& ids)
{
    readIds(ids, mClimbDestinations);
}

void ZKNavShape::setTreeInfo(ZKUVector3 const& position, float radius)
{
    mTreePosition = position;
    mTreeRadius = radius;
    mHasTree = true;
}

void ZKNavShape::pushDisabled(ZKCullShape* cull)
{
    if (cull != nullptr)
    {
        mDisablingCulls.push_back(cull);
        mDisabled = true;
    }
}

bool ZKNavShape::popDisabled(ZKCullShape const* cull, int count)
{
    int const size = static_cast<int>(mDisablingCulls.size());
    int const limit = count < 0 ? size : std::min(count, size);
    for (int i = 0; i < limit; ++i)
    {
        if (mDisablingCulls[i] == cull)
        {
            // The gap is filled from the end of the searched part, not of the whole list, so
            // entries from count onwards keep their order and never move into that part. Popping A
            // from A, B, C, D with count 3 gives C, B, D, and the searched part is now 2 long. A
            // shape pushed twice needs two pops.
            int const last = (count < 0 ? size : limit) - 1;
            if (i != last)
            {
                mDisablingCulls[i] = mDisablingCulls[last];
            }
            mDisablingCulls.erase(mDisablingCulls.begin() + last);
            return true;
        }
    }
    return false;
}

void ZKNavShape::clearChildren()
{
    for (ZKNavShape* child : mChildren)
    {
        if (child->isUsable())
        {
            child->setActive(false);
        }
    }
    // The pointers are forgotten for unusable children as well, although those were not
    // deactivated again.
    mChildren.clear();
}
