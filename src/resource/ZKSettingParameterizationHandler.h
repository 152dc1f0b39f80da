#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyVector.h"

#include <functional>
#include <map>
#include <vector>

class IZKCurrentSettingPropertyMapFetcher;
class IZKPropertyMap;

// Data sets whose values depend on the exhibit types of the current setting. A data set holds
// SettingOverrides: a map from exhibit type to the values that type overrides. When the setting
// changes, every data set changed before is restored from the unmodified values kept under
// SettingOverrides/Default, then the overrides of the new setting's ExhibitTypes are written into
// the data sets themselves, later types winning. Keys only an override added stay after a restore.
class ZKSettingParameterizationHandler
{
public:
    ZKSettingParameterizationHandler(ZKPropertyKeyToTypeMap const& keyTypes,
                                     IZKCurrentSettingPropertyMapFetcher const& currentSetting);

    // Lists the data set under every exhibit type its SettingOverrides names; a map without
    // SettingOverrides is ignored. A map registered twice is listed twice.
    void addParameterizableDataSet(ZKURefCountedPtr<IZKPropertyMap> dataSet);
    // Undoes the last change and applies the current setting. Changes the data sets in place.
    void changeParameters();

private:
    using DataSetList = ZKURefCountedPtr<IZKPropertyVector>;
    using Lists = std::map<ZKPropertyKey, DataSetList, std::less<ZKPropertyKey>,
                           ZKAllocator<std::pair<ZKPropertyKey const, DataSetList>, kAllocBucketLoading>>;

    class ParameterMapFiller;

    void saveCurrentMapAsDefault(IZKPropertyMap& dataSet) const;
    void handleMap(IZKPropertyMap& dataSet, ZKPropertyKey const& exhibitType) const;
    void handleList(IZKPropertyVector const& list, ZKPropertyKey const& exhibitType, bool saveDefaults) const;

    Lists mLists;
    ZKPropertyKey mDefaultKey;
    std::vector<IZKPropertyVector*, ZKAllocator<IZKPropertyVector*, kAllocBucketLoading>> mChangedLists;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    IZKCurrentSettingPropertyMapFetcher const& mCurrentSetting;
};
