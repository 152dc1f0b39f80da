/*
 * Follows backdrops as they load and unload and mirrors their description lists into a
 * property-map cache. A loading message's list is looked up name by name and then kept in a vector
 * sorted by backdrop identifier. The unloading message carries only the identifier, so the kept
 * list is what tells which names to remove.
 */
#include "game/setting/QXPropertyMapCachePopulator.h"

#include "core/file/ZKUResourceName.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUIdentifierMessage.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/camera/QXBackdropPropertyMapMessage.h"
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyValue.h"

#include <algorithm>

QXPropertyMapCachePopulator::QXPropertyMapCachePopulator(IZKUMessageHandler& bus, IZKUPropertyMapCache& cache)
    : ZKUListener(bus), mCache(cache)
{
    bus.subscribeToMessage(QXMessageTypes::LoadingNewBackdropThroughPropertyMap, this);
    bus.subscribeToMessage(QXMessageTypes::UnloadingBackdrop, this);
}

void QXPropertyMapCachePopulator::processMessage(ZKUMessage const& message)
{
    if (message.getTypeId() == QXMessageTypes::UnloadingBackdrop)
    {
        removeFromCache(static_cast<ZKUIdentifierMessage const&>(message).getValue());
        return;
    }
    // The cast is checked, so a message with another payload leaves the map null and nothing is
    // cached.
    auto const* loading = dynamic_cast<QXBackdropPropertyMapMessage const*>(&message);
    ZKURefCountedPtr<IZKPropertyMap> const map = loading != nullptr ? loading->getVal() : nullptr;
    if (ZKURefCountedPtr<IZKPropertyVector> const list = map ? map->getPropertyVector(kDescriptionsToken, nullptr)
                                                             : nullptr)
    {
        addToCache(list, loading->getBackdropName());
    }
}

void QXPropertyMapCachePopulator::addToCache(ZKURefCountedPtr<IZKPropertyVector> const& list,
                                             ZKIdentifier const& backdrop)
{
    for (PropertyTypeValuePair const& element : *list)
    {
        ZKUResourceName name;
        if (descriptionName(element, name))
        {
            // Called for its effect on the cache; the result is not needed here.
            mCache.findDescription(name);
        }
    }
    auto const at = lowerBound(backdrop);
    // A backdrop that is already listed has its list replaced, so each identifier has one entry.
    // Otherwise the insertion at the lower bound keeps the order that the binary search depends
    // on.
    if (at != mLists.end() && at->first == backdrop)
    {
        at->second = list;
        return;
    }
    mLists.insert(at, Entry(backdrop, list));
}

void QXPropertyMapCachePopulator::removeFromCache(ZKIdentifier const& backdrop)
{
    auto const at = lowerBound(backdrop);
    // The lower bound is only the first entry not less than the key, so equality must be tested
    // too: with entries 2 and 5, a search for 3 lands on 5.
    if (at == mLists.end() || !(at->first == backdrop))
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *at->second)
    {
        ZKUResourceName name;
        if (descriptionName(element, name))
        {
            mCache.removeDescription(name);
        }
    }
    // Erased only after the loop, because the entry may hold the last reference to the list being
    // walked.
    mLists.erase(at);
}

QXPropertyMapCachePopulator::Lists::iterator QXPropertyMapCachePopulator::lowerBound(ZKIdentifier const& backdrop)
{
    return std::lower_bound(mLists.begin(), mLists.end(), backdrop,
                            [](Entry const& entry, ZKIdentifier const& key) { return entry.first < key; });
}

// Writes the name only when it returns true. A narrow token is widened before the resource name is
// made from it.
bool QXPropertyMapCachePopulator::descriptionName(PropertyTypeValuePair const& element, ZKUResourceName& name)
{
    if (element.value == nullptr)
    {
        return false;
    }
    if (ZKUnicodeStringToken const* const wide = element.value->tryGet<ZKUnicodeStringToken>())
    {
        name = ZKUResourceName(*wide);
        return true;
    }
    ZKStringToken const* const narrow = element.value->tryGet<ZKStringToken>();
    if (narrow == nullptr)
    {
        return false;
    }
    ZKUnicodeString converted;
    converted.convert(narrow->getStr().c_str());
    name = ZKUResourceName(converted);
    return true;
}
