/*
 * Moves data sources between two stores: a stack of free ones, and a vector of GUID and source
 * pairs kept sorted by GUID. Registering an entity pops a source and inserts a pair; unregistering
 * removes the pair and pushes its source back. Lookups use a binary search, so each insertion must
 * keep the GUID order.
 */
#include "entity/ZKEntityDataSourceRegistry.h"

#include "core/math/ZKEntityHandle.h"

#include <algorithm>

void ZKEntityDataSourceRegistry::initializeAvailableDataSources()
{
    if (mAvailable.capacity() < kNumAnimalSources)
    {
        mAvailable.reserve(kNumAnimalSources);
    }
    // Pushed in ascending order and taken from the back, so Animal08 goes out first, then
    // Animal07. A returned source goes on top and is the next to be reused.
    for (int source = kDataSourceTypeAnimal01; source <= kDataSourceTypeAnimal08; ++source)
    {
        mAvailable.push_back(static_cast<ZKDataSourceType>(source));
    }
}

ZKDataSourceType ZKEntityDataSourceRegistry::getAvailableDataSource()
{
    if (mAvailable.empty())
    {
        return kDataSourceNone;
    }
    ZKDataSourceType const source = mAvailable.back();
    mAvailable.pop_back();
    return source;
}

ZKEntityDataSourceRegistry::Assignments::iterator ZKEntityDataSourceRegistry::find(unsigned int guid)
{
    // The search stops at the first GUID not below the wanted one, which may be a larger one: with
    // 3 and 9 stored, looking for 5 lands on 9, and the equality test turns that into end().
    auto const found = std::lower_bound(mAssignments.begin(), mAssignments.end(), guid,
                                        [](Assignment const& a, unsigned int g) { return a.first < g; });
    return found != mAssignments.end() && found->first == guid ? found : mAssignments.end();
}

void ZKEntityDataSourceRegistry::registerDataSourceForEntity(ZKEntityHandle& entity)
{
    // Giving back first keeps one pair per GUID, and lets an entity that already holds a source
    // register again when the pool is empty.
    unregisterDataSourceForEntity(entity);
    ZKDataSourceType const source = getAvailableDataSource();
    if (source == kDataSourceNone)
    {
        return;
    }
    mLastHandedOut = source;
    Assignment const assignment{entity.getGUID(), source};
    mAssignments.insert(std::upper_bound(mAssignments.begin(), mAssignments.end(), assignment,
                                         [](Assignment const& a, Assignment const& b)
                                         { return a.first < b.first; }),
                        assignment);
}

void ZKEntityDataSourceRegistry::unregisterDataSourceForEntity(ZKEntityHandle& entity)
{
    auto const found = find(entity.getGUID());
    if (found != mAssignments.end())
    {
        // The source is read before the erase, which invalidates the iterator.
        mAvailable.push_back(found->second);
        mAssignments.erase(found);
    }
}

ZKDataSourceType ZKEntityDataSourceRegistry::getDataSourceForEntity(ZKEntityHandle& entity) const
{
    auto const found = const_cast<ZKEntityDataSourceRegistry*>(this)->find(entity.getGUID());
    return found != mAssignments.end() ? found->second : kDataSourceNone;
}
