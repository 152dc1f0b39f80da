/*
 * Builds a chain of ranks and frees it again. Each rank's data is a map that layers the ladder's
 * own entry over the global entry of the same index, and each rank points to its successor. The
 * vector owns the ranks, while the next pointers only refer to neighbours within it.
 */
#include "logic/progress/ZKARankContainer.h"

#include "core/file/ZKUResourceName.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "logic/progress/ZKARank.h"
#include "property/cache/ZKArchetypePropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"

ZKARankContainer::ZKARankContainer()
{
    mRanks.push_back(new (kAllocBucketGeneral) ZKARank(
        0,
        ZKURefCountedConstPtr<IZKPropertyMap>(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral)),
        nullptr));
}

ZKARankContainer::ZKARankContainer(ZKURefCountedConstPtr<IZKPropertyVector> const& global,
                                   ZKURefCountedConstPtr<IZKPropertyVector> const& own)
{
    initializeRanks(global, own);
}

ZKARankContainer::~ZKARankContainer()
{
    for (ZKARank* rank : mRanks)
    {
        delete rank;
    }
}

ZKARank const* ZKARankContainer::getRank(unsigned long index) const
{
    return index < mRanks.size() ? mRanks[index] : nullptr;
}

void ZKARankContainer::initializeRanks(ZKURefCountedConstPtr<IZKPropertyVector> const& global,
                                       ZKURefCountedConstPtr<IZKPropertyVector> const& own)
{
    unsigned long const count = global ? global->size() : 0;
    mRanks.assign(count, nullptr);
    ZKARank const* next = nullptr;
    // Runs from the last index to the first because a rank takes its successor in the constructor
    // and cannot change it later. With a count of 3 the indices are 2, 1, 0. A count of 0 skips
    // the body, which also keeps a null global list from being dereferenced.
    for (unsigned long index = count; index-- > 0;)
    {
        mRanks[index] = new (kAllocBucketGeneral)
            ZKARank(static_cast<unsigned int>(index), createRankData(index, *global, own.get()), next);
        next = mRanks[index];
    }
}

ZKURefCountedConstPtr<IZKPropertyMap> ZKARankContainer::createRankData(unsigned long index,
                                                                       IZKPropertyVector const& global,
                                                                       IZKPropertyVector const* own)
{
    ZKURefCountedPtr<ZKArchetypePropertyMap> const data(
        new (kAllocBucketGeneral) ZKArchetypePropertyMap(ZKUResourceName::sInvalidResourceName));
    if (!data)
    {
        return nullptr;
    }
    // An entry that is no map adds no archetype.
    if (own != nullptr && index < own->size())
    {
        // Goes in before the global entry so that the ladder's own values are read first. With 2
        // own entries and 5 global ones, ranks 2 to 4 rest on global data alone.
        data->addArchetype(ZKAPropertyMapList::elementMap(own->begin()[index]));
    }
    data->addArchetype(ZKAPropertyMapList::elementMap(global.begin()[index]));
    return ZKURefCountedConstPtr<IZKPropertyMap>(data.get());
}
