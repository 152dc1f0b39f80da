#pragma once
#include "core/string/ZKIdentifier.h"
#include "logic/progress/ZKARankContainer.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;

// The rank ladders by identifier, built from one configuration: "RankList" gives the global data
// of every rank, "SpecificRankData" one ladder per "Identifier" with its own "RankList" of
// overrides. Unknown identifiers get a default ladder of one empty rank.
class ZKARankContainerManager
{
public:
    ZKARankContainerManager(ZKURefCountedConstPtr<IZKPropertyMap> const& configuration,
                            IZKErrorHandler& errors);
    ZKARankContainerManager(ZKARankContainerManager const&) = delete;
    ZKARankContainerManager& operator=(ZKARankContainerManager const&) = delete;

    ZKARankContainer const& getRankContainer(ZKIdentifier const& id) const;

    // Files one ladder per map of specific.
    void initializeContainers(ZKURefCountedConstPtr<IZKPropertyVector> const& specific,
                              ZKURefCountedConstPtr<IZKPropertyVector> const& global);
    // Files the map's ladder; one filed under the same identifier is freed.
    void addContainer(IZKPropertyMap const& ladder, ZKURefCountedConstPtr<IZKPropertyVector> const& global);

private:
    using Containers = ZKUMapImpl<ZKIdentifier, ZKARankContainer*, kAllocBucketGeneral,
                                  ZKUMapRemoval_Delete<ZKIdentifier, ZKARankContainer*, kAllocBucketGeneral>>;

    ZKARankContainer mDefault;
    Containers mContainers;
    IZKErrorHandler& mErrors;
};
