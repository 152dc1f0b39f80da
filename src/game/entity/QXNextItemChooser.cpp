/*
 * Cycles a slot through its matching candidates, one request at a time, with the position kept in
 * the slot's "Variation" property. Reading a position also stores the following one, so a
 * successful choice leaves the slot ready for the next request.
 */
#include "game/entity/QXNextItemChooser.h"

#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/QXEntitySlotMatcher.h"
#include "property/keys/ZKPropKeys.h"

ZKUResourceName QXNextItemChooser::chooseDescription(IZKEntity& slot)
{
    QXEntitySlotMatcher::Descriptions candidates;
    mMatcher.getSlotCandidates(slot, candidates);
    auto const count = static_cast<unsigned int>(candidates.size());
    if (count == 0)
    {
        return ZKUResourceName();
    }
    unsigned int const start = getNextVariation(slot, count);
    unsigned int index = start;
    // One visit of each position at most, whatever the step.
    for (unsigned int visited = 0; visited <= count; ++visited)
    {
        // The "nothing" position: "Variation" already points past it, so the next request wraps
        // to the first candidate.
        if (index >= count)
        {
            return ZKUResourceName();
        }
        if (validateDescription(*candidates[index]))
        {
            return candidates[index]->getResourceName();
        }
        index = getNextVariation(slot, count);
        // Back at the start, no position tried has been accepted. The start is then stored again,
        // so a failed request does not move the slot on.
        if (index == start)
        {
            break;
        }
    }
    slot.setProperty(kVariationToken, start, kAllocBucket);
    return ZKUResourceName();
}

bool QXNextItemChooser::validateDescription(IZKPropertyMap const&) const
{
    return true;
}

unsigned int QXNextItemChooser::getNextVariation(IZKPropertyMap& slot, unsigned int count) const
{
    unsigned int limit = count;
    if (mAllowNothing && slot.getBool(kCanCycleToNothingToken, true))
    {
        // "Nothing" is one more position after the candidates. With 3 candidates and a step of 1,
        // the positions run 0, 1, 2, 3 and back to 0.
        limit = count + 1;
    }
    unsigned int variation = slot.getUnsignedInt(kVariationToken, 0u);
    // Also catches a stored value left too high by a longer candidate list.
    if (variation >= limit)
    {
        variation = 0;
    }
    slot.setProperty(kVariationToken, variation + mStep, kAllocBucket);
    return variation;
}
