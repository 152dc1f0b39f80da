/*
 * Builds the rank ladders from the configuration at construction and answers lookups by
 * identifier. The one global rank list is passed to each ladder, which combines it with its own
 * list. The map holds the ladders by pointer, and a lookup that misses returns the default ladder
 * held as a member.
 */
#include "logic/progress/ZKARankContainerManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"

ZKARankContainerManager::ZKARankContainerManager(ZKURefCountedConstPtr<IZKPropertyMap> const& configuration,
                                                 IZKErrorHandler& errors)
    : mErrors(errors)
{
    if (configuration)
    {
        initializeContainers(configuration->getPropertyVector(kSpecificRankDataToken, nullptr),
                             configuration->getPropertyVector(kRankListToken, nullptr));
    }
}

ZKARankContainer const& ZKARankContainerManager::getRankContainer(ZKIdentifier const& id) const
{
    Containers::const_iterator const found = mContainers.find(id);
    return found != mContainers.end() ? *found->value : mDefault;
}

void ZKARankContainerManager::initializeContainers(ZKURefCountedConstPtr<IZKPropertyVector> const& specific,
                                                   ZKURefCountedConstPtr<IZKPropertyVector> const& global)
{
    if (!specific)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *specific)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const ladder = ZKAPropertyMapList::elementMap(element))
        {
            addContainer(*ladder, global);
        }
        else
        {
            mErrors.report("A rank ladder that is no property map is skipped.");
        }
    }
}

void ZKARankContainerManager::addContainer(IZKPropertyMap const& ladder,
                                           ZKURefCountedConstPtr<IZKPropertyVector> const& global)
{
    // A ladder without an identifier is filed under the invalid one, so a second such ladder
    // replaces the first.
    ZKIdentifier const id =
        ladder.getPropertyConst<ZKIdentifier>(kIdentifierToken, ZKIdentifier::sInvalidIdentifier);
    // Built before the map is touched, so a failed allocation leaves a ladder already filed under
    // this identifier in place.
    ZKARankContainer* const container =
        new (kAllocBucketGeneral) ZKARankContainer(global, ladder.getPropertyVector(kRankListToken, nullptr));
    if (container == nullptr)
    {
        mErrors.report("A rank ladder could not be built: out of memory.");
        return;
    }
    Containers::iterator const present = mContainers.find(id);
    if (present != mContainers.end())
    {
        // Overwriting the pointer would free nothing, so the old ladder is deleted first.
        // References that getRankContainer returned for it must not be used after this.
        delete present->value;
        present->value = container;
        return;
    }
    mContainers.insert(id, container, true);
}
