#include "ai/JVRSpawnList.h"

#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"

void JVRSpawnList::fill(IZKPropertyMap const& entity, ZKPropertyKey const& key)
{
    mEntries.clear();
    mTotal = 0;
    ZKURefCountedPtr<IZKPropertyVector> const list = entity.getPropertyVector(key, nullptr);
    if (!list)
    {
        return;
    }
    mEntries.reserve(list->size());
    for (unsigned long i = 0; i < list->size(); ++i)
    {
        ZKPropertyValue const* const element = (*list)[i];
        ZKURefCountedPtr<IZKPropertyMap> const* const map =
            element != nullptr ? element->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
        if (map == nullptr || !*map)
        {
            continue;
        }
        Entry entry{(*map)->getInt(kIntValueToken, 1),
                    (*map)->getStringToken(kDescriptionToken, ZKStringToken())};
        mTotal += entry.weight;
        mEntries.push_back(entry);
    }
}

JVRSpawnList::Entry const* JVRSpawnList::choose(long long draw) const
{
    if (mTotal <= 0)
    {
        return nullptr;
    }
    long long sum = 0;
    for (Entry const& entry : mEntries)
    {
        sum += entry.weight;
        if (sum > draw)
        {
            return &entry;
        }
    }
    return nullptr;
}
