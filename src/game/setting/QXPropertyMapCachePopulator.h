#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "core/message/ZKUListener.h"
#include "core/string/ZKIdentifier.h"

#include <utility>
#include <vector>

class IZKPropertyVector;
class ZKUResourceName;
struct PropertyTypeValuePair;
class IZKUPropertyMapCache;

// Keeps the entity descriptions a backdrop names under "Descriptions" in the property-map cache
// while the backdrop is loaded, so entities made from them meanwhile do not load them again.
class QXPropertyMapCachePopulator : public ZKUListener
{
public:
    QXPropertyMapCachePopulator(IZKUMessageHandler& bus, IZKUPropertyMapCache& cache);

    // A loading backdrop's descriptions enter the cache; an unloading one's leave it.
    void processMessage(ZKUMessage const& message) override;
    // Backdrops whose descriptions are held.
    unsigned long getNumBackdrops() const { return mLists.size(); }

private:
    using Entry = std::pair<ZKIdentifier, ZKURefCountedPtr<IZKPropertyVector>>;
    using Lists = std::vector<Entry, ZKAllocator<Entry, static_cast<eAllocBucket>(13)>>;

    void addToCache(ZKURefCountedPtr<IZKPropertyVector> const& list, ZKIdentifier const& backdrop);
    void removeFromCache(ZKIdentifier const& backdrop);
    Lists::iterator lowerBound(ZKIdentifier const& backdrop);
    // An element of "Descriptions": a wide or narrow string token naming a description.
    static bool descriptionName(PropertyTypeValuePair const& element, ZKUResourceName& name);

    IZKUPropertyMapCache& mCache;
    Lists mLists;
};
