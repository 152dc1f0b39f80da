#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/string/ZKIdentifier.h"
#include "property/keys/ZKDataSourceType.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/ZKUMapImpl.h"

class IZKErrorHandler;
class IZKGameStateTrackerFactory;
class IZKUResourceManager;
class ZKAGameStateTrackerManager;

// Game-state variables kept per category (an animal family, say): the data source's one tracker
// runs on the variables of the category last installed, with the operators every category shares.
// Each category's variables outlive its tracker and are saved under the list key.
class ZKACategoryGameStateTrackingManager final : public IZKPropertyMapSerializable
{
public:
    ZKACategoryGameStateTrackingManager(ZKAGameStateTrackerManager& trackerManager,
                                        IZKGameStateTrackerFactory& trackerFactory,
                                        ZKDataSourceType dataSource, IZKUResourceManager& resourceManager,
                                        ZKUResourceName const& operatorsResourceName,
                                        ZKPropertyKey const& listKey, IZKErrorHandler& errors);

    // Installs the data source's tracker on the category's variables; nothing for an empty category.
    void createTracker(ZKIdentifier const& category);
    // The category's variables stay.
    void removeTracker();

    // Forgets every category; from version 3 on takes the saved ones (a category named twice
    // keeps its later variables).
    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    // One element per category, in category order, holding its variables by reference.
    void saveToPropertyMap(IZKPropertyMap& map) override;

private:
    using Categories = ZKUMapImpl<ZKIdentifier, ZKURefCountedPtr<IZKPropertyMap>, kAllocBucketGeneral>;

    // Saves older than this hold no variables.
    static constexpr unsigned int kFirstVersionWithVariables = 3;

    // A saved element that is no map is reported and skipped.
    void loadCategory(ZKURefCountedPtr<IZKPropertyMap> const& saved);

    ZKAGameStateTrackerManager& mTrackerManager;
    IZKGameStateTrackerFactory& mTrackerFactory;
    ZKDataSourceType mDataSource;
    ZKPropertyKey mListKey;
    Categories mCategories;
    IZKUResourceManager& mResources;
    ZKUResourceName mOperatorsName;
    IZKErrorHandler& mErrors;
};
