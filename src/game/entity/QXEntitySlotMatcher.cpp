/*
 * Answers which build descriptions fit a building point. A visitor walks the property map cache
 * once and keeps the descriptions with build tags; each query filters that list by the point's
 * allowed and prohibited tags and sorts the result by priority, then name. The list is reused
 * until invalidateCache marks it stale, so that has to be called when the cached maps change.
 */
#include "game/entity/QXEntitySlotMatcher.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildItemProperties.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>

namespace
{
// Keeps every visited description that carries build tags.
class CandidateCollector final : public IZKPropertyVisitor
{
public:
    explicit CandidateCollector(QXEntitySlotMatcher::Descriptions& out) : mOut(out) {}

    void handleProperty(ZKPropertyKey const&, ZKPropertyType, ZKPropertyValue const& value) override
    {
        // Properties of other types and null lists are skipped, since descriptions are gathered
        // from lists of maps alone.
        auto const* const list = value.tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
        if (list == nullptr || !*list)
        {
            return;
        }
        for (PropertyTypeValuePair const& element : **list)
        {
            ZKURefCountedPtr<IZKPropertyMap> const map = ZKAPropertyMapList::elementMap(element);
            if (map && map->getPropertyVector(kBuildingTagsToken, nullptr))
            {
                mOut.push_back(map);
            }
        }
    }

private:
    QXEntitySlotMatcher::Descriptions& mOut;
};
} // namespace

bool QXEntitySlotMatcher::PropertyMapPriorityCompare::operator()(ZKURefCountedPtr<IZKPropertyMap> const& a,
                                                                 ZKURefCountedPtr<IZKPropertyMap> const& b) const
{
    // A missing priority counts as 1, so such a description sorts after one with 0 and before one
    // with 2.
    int const priorityA = a->getInt(kBuildPriorityToken, 1);
    int const priorityB = b->getInt(kBuildPriorityToken, 1);
    if (priorityA != priorityB)
    {
        return priorityA < priorityB;
    }
    auto const* const nameA = static_cast<IZKPropertyMap const&>(*a).getPropertyPointerConst<ZKUnicodeString>(kDescriptionNameToken);
    auto const* const nameB = static_cast<IZKPropertyMap const&>(*b).getPropertyPointerConst<ZKUnicodeString>(kDescriptionNameToken);
    if (nameA == nullptr || nameB == nullptr)
    {
        // Unnamed descriptions come before named ones. Two unnamed ones give false both ways and
        // so count as equal, which keeps the order consistent for std::sort.
        return nameA == nullptr && nameB != nullptr;
    }
    return nameA->compare(nameB->c_str()) < 0;
}

void QXEntitySlotMatcher::getEntityDescriptionsMatching(IZKPropertyMap const* buildingPoint, Descriptions& out)
{
    if (mStale)
    {
        gatherCandidates();
    }
    ZKURefCountedPtr<IZKPropertyVector> const allowed =
        buildingPoint != nullptr ? buildingPoint->getPropertyVector(kAllowedTagsToken, nullptr) : nullptr;
    if (!allowed)
    {
        return;
    }
    // A null buildingPoint leaves allowed null and has returned above, so it can be dereferenced
    // here.
    ZKURefCountedPtr<IZKPropertyVector> const prohibited = buildingPoint->getPropertyVector(kProhibitedTagsToken, nullptr);
    for (ZKURefCountedPtr<IZKPropertyMap> const& candidate : mCandidates)
    {
        ZKURefCountedPtr<IZKPropertyVector> const tags = candidate->getPropertyVector(kBuildingTagsToken, nullptr);
        // One prohibited tag outweighs any allowed match: tags A and B with A allowed and B
        // prohibited are rejected.
        if (!QXBuildItemProperties::shareTag(tags.get(), prohibited.get()) &&
            QXBuildItemProperties::shareTag(tags.get(), allowed.get()))
        {
            out.push_back(candidate);
        }
    }
    // Sorts the whole of out, including entries the caller had there before.
    std::sort(out.begin(), out.end(), PropertyMapPriorityCompare());
}

void QXEntitySlotMatcher::getSlotCandidates(IZKEntity& slot, Descriptions& out)
{
    ZKURefCountedPtr<IZKPropertyMap> const buildingPoint = slot.getPropertyMap(kBuildingPointToken, nullptr);
    getEntityDescriptionsMatching(buildingPoint.get(), out);
}

void QXEntitySlotMatcher::invalidateCache()
{
    // Clearing releases the references at once; the new walk waits for the next query.
    mCandidates.clear();
    mStale = true;
}

void QXEntitySlotMatcher::gatherCandidates()
{
    mCandidates.clear();
    CandidateCollector collector(mCandidates);
    mCache.acceptPropertyVisitor(collector);
    mStale = false;
}
