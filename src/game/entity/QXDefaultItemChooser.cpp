/*
 * Picks a slot's default item from its building point's set, or from the slot matcher when the set
 * is missing or empty and the fallback is on. A successful choice also sets the slot's variation;
 * a failed one leaves it as it was.
 */
#include "game/entity/QXDefaultItemChooser.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXBuildItemProperties.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "game/entity/QXNextItemChooser.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

QXDefaultItemChooser::QXDefaultItemChooser(IZKUPropertyMapCache& cache, ZKPropertyKey const& setKey,
                                           unsigned int base, QXEntitySlotMatcher& matcher, bool totalSetFallback,
                                           IZKErrorHandler& errors)
    : mCache(cache), mSetKey(setKey), mMatcher(matcher), mVariations(matcher, base, errors), mBase(base),
      mTotalSetFallback(totalSetFallback)
{
}

ZKUResourceName QXDefaultItemChooser::chooseDescription(IZKEntity& slot)
{
    ZKURefCountedPtr<IZKPropertyMap> const buildingPoint = slot.getPropertyMap(kBuildingPointToken, nullptr);
    ZKURefCountedPtr<IZKPropertyVector> const set =
        buildingPoint ? buildingPoint->getPropertyVector(mSetKey, nullptr) : nullptr;
    // A set with entries decides alone: if its first description cannot be found, the fallback is
    // not tried.
    if (set && set->size() > 0)
    {
        return chooseFromSet(slot, *set);
    }
    if (!mTotalSetFallback)
    {
        return ZKUResourceName();
    }
    QXEntitySlotMatcher::Descriptions candidates;
    mMatcher.getSlotCandidates(slot, candidates);
    if (candidates.empty())
    {
        return ZKUResourceName();
    }
    // The first candidate has position 0, so base + 0 needs no search by the initializer.
    slot.setProperty(kVariationToken, mBase, QXNextItemChooser::kAllocBucket);
    return candidates.front()->getResourceName();
}

ZKUResourceName QXDefaultItemChooser::chooseFromSet(IZKEntity& slot, IZKPropertyVector const& set) const
{
    ZKUResourceName const first = QXBuildItemProperties::resourceName(*set.getTypeValuePair(0));
    ZKURefCountedPtr<IZKPropertyMap> const description =
        first.isValid() ? mCache.findDescription(first) : nullptr;
    if (!description)
    {
        return ZKUResourceName();
    }
    // The name is taken from the found description, and this name, not the set's, is looked up
    // among the candidates.
    ZKUResourceName const chosen = description->getResourceName();
    mVariations.initializeVariation(slot, chosen);
    return chosen;
}
