/*
 * Answers whether a description name belongs to one of an animal's favourite groups, and marks
 * such groups as discovered. Both public methods walk the same list and leave the membership test
 * to groupHolds, so they agree on what a favourite is.
 */
#include "ai/JVRFavoriteEvaluator.h"

#include "ai/JVRMsg.h"
#include "core/math/ZKEntityHandle.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMessage.h"
#include "entity/IZKEntity.h"
#include "entity/ZKAEntityGroupIDMapper.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyVector.h"

#include <algorithm>

JVRFavoriteEvaluator::JVRFavoriteEvaluator(ZKEntityHandle const& animal, ZKAEntityGroupIDMapper const* groups,
                                           IZKUMessageHandler& bus)
    : mpGroups(groups), mBus(bus)
{
    if (IZKEntity const* const entity = animal.getConst())
    {
        mList = entity->getPropertyVector(kFavoritesListToken, nullptr);
    }
}

bool JVRFavoriteEvaluator::groupHolds(IZKPropertyMap const& entry, ZKUnicodeString const& descriptionName) const
{
    ZKIdentifier const* const group = entry.getPropertyPointerConst<ZKIdentifier>(kFavoriteObjectToken);
    // Without a group mapper, or for an entry that names no group, nothing counts as a favourite.
    if (group == nullptr || mpGroups == nullptr)
    {
        return false;
    }
    auto const& names = mpGroups->getEntityDescriptionsInGroup(*group);
    return std::find(names.begin(), names.end(), descriptionName) != names.end();
}

bool JVRFavoriteEvaluator::isFavorite(ZKUnicodeString const& descriptionName) const
{
    if (!mList)
    {
        return false;
    }
    for (PropertyTypeValuePair const& element : *mList)
    {
        auto const* const entry = element.value->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        // An element may hold another type or an empty map, so both are checked before the entry
        // is used.
        if (entry != nullptr && *entry && groupHolds(**entry, descriptionName))
        {
            return true;
        }
    }
    return false;
}

void JVRFavoriteEvaluator::setFavoriteDiscovered(ZKUnicodeString const& descriptionName)
{
    if (!mList)
    {
        return;
    }
    for (unsigned long i = 0; i < mList->size(); ++i)
    {
        // Indices, read again each turn: a listener of the message may change the list.
        auto const* const entry = (*mList)[i]->tryGet<ZKURefCountedPtr<IZKPropertyMap>>();
        // Entries already discovered are passed over, so a second call with the same name sends
        // nothing.
        if (entry == nullptr || !*entry || !groupHolds(**entry, descriptionName) ||
            (*entry)->getBool(kFavoriteDiscoveredToken, false))
        {
            continue;
        }
        (*entry)->setProperty(kFavoriteDiscoveredToken, true, kAllocBucketDiscovered);
        // Sent after the flag is set: a listener that calls back into this method finds the entry
        // discovered and does not send it again. The entry pointer is not used after this point.
        mBus.dispatchMessage(ZKUMessage(JVRMsg::FavoriteDiscovered));
    }
}
