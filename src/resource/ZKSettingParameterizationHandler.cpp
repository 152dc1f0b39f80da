/*
 * Keeps an index from exhibit type to the data sets that have overrides for it, and rewrites those
 * data sets when the setting changes. Registration runs a visitor over the overrides to fill the
 * index. A change first copies the saved defaults back through the lists touched last time, then
 * walks the current setting's exhibit types, saving defaults where none exist before copying the
 * overrides in. Restoring and overriding share the same path, as the defaults are stored like one
 * more exhibit type.
 */
#include "resource/ZKSettingParameterizationHandler.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVisitor.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/IZKCurrentSettingPropertyMapFetcher.h"

#include <algorithm>

// Lists one data set under every exhibit type its overrides name.
class ZKSettingParameterizationHandler::ParameterMapFiller : public IZKPropertyVisitor
{
public:
    ParameterMapFiller(ZKURefCountedPtr<IZKPropertyMap> dataSet, Lists& lists)
        : mDataSet(dataSet), mLists(lists)
    {
    }

    // Just the key matters here; the override values are looked up in the data set itself when
    // handleMap runs.
    void handleProperty(ZKPropertyKey const& exhibitType, ZKPropertyType, ZKPropertyValue const&) override
    {
        // Taking a reference creates an empty slot for a type seen for the first time, which the
        // next step fills with a new vector.
        DataSetList& list = mLists[exhibitType];
        if (!list)
        {
            list = new (kAllocBucketLoading) ZKPropertyVector();
        }
        ZKPropertyValue* element =
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketLoading, mDataSet);
        if (list && element != nullptr)
        {
            list->addProperty(kPropertyType_propertymap, element);
        }
    }

private:
    ZKURefCountedPtr<IZKPropertyMap> mDataSet;
    Lists& mLists;
};

ZKSettingParameterizationHandler::ZKSettingParameterizationHandler(
    ZKPropertyKeyToTypeMap const& keyTypes, IZKCurrentSettingPropertyMapFetcher const& currentSetting)
    : mDefaultKey(kDefaultToken), mKeyTypes(keyTypes), mCurrentSetting(currentSetting)
{
}

void ZKSettingParameterizationHandler::addParameterizableDataSet(ZKURefCountedPtr<IZKPropertyMap> dataSet)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const overrides =
        dataSet ? dataSet->getPropertyMapConst(kSettingOverridesToken) : nullptr;
    if (overrides)
    {
        ParameterMapFiller filler(dataSet, mLists);
        overrides->acceptPropertyVisitor(filler);
    }
}

void ZKSettingParameterizationHandler::changeParameters()
{
    // The restore must come before any new override, or values from the previous setting would
    // survive wherever the new one does not override them.
    for (IZKPropertyVector const* list : mChangedLists)
    {
        handleList(*list, mDefaultKey, false);
    }
    // Cleared before the early return below, so a setting without exhibit types leaves the data
    // sets at their defaults and nothing pending.
    mChangedLists.clear();

    ZKURefCountedConstPtr<IZKPropertyMap> const setting = mCurrentSetting.getSettingData();
    ZKURefCountedPtr<IZKPropertyVector> const exhibitTypes =
        setting ? setting->getPropertyVector(kExhibitTypesToken) : nullptr;
    if (!exhibitTypes)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *static_cast<IZKPropertyVector const*>(exhibitTypes.get()))
    {
        ZKPropertyKey const& exhibitType = element.value->get<ZKPropertyKey>();
        auto const found = mLists.find(exhibitType);
        if (found == mLists.end() || !found->second)
        {
            continue;
        }
        handleList(*found->second, exhibitType, true);
        // A type named twice, or met again, must not queue its list twice. The raw pointers stay
        // valid because mLists owns the vectors and its entries are never erased or replaced.
        if (std::ranges::find(mChangedLists, found->second.get()) == mChangedLists.end())
        {
            mChangedLists.push_back(found->second.get());
        }
    }
}

void ZKSettingParameterizationHandler::saveCurrentMapAsDefault(IZKPropertyMap& dataSet) const
{
    ZKURefCountedPtr<IZKPropertyMap> const overrides = dataSet.getPropertyMap(kSettingOverridesToken);
    // Defaults are taken once. When a second exhibit type or a later setting reaches this data
    // set, the existing Default map is kept, so values already overridden cannot replace the
    // originals.
    if (!overrides || overrides->getPropertyMapConst(mDefaultKey))
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const defaults(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketLoading));
    if (!defaults)
    {
        return;
    }
    ZKPropertyCopierVisitorDeep copier(*defaults, mKeyTypes);
    // Without this the overrides would be copied into the Default map that is itself stored inside
    // them.
    copier.addPropertyToIgnore(kSettingOverridesToken);
    dataSet.acceptPropertyVisitor(copier);
    overrides->setProperty(mDefaultKey, defaults, kAllocBucketLoading);
}

// Copies the values stored under one key over the data set's own. With a value of 10 and overrides
// of 12 and then 15 from two types, the data set ends at 15, and a later call with the default key
// brings back 10.
void ZKSettingParameterizationHandler::handleMap(IZKPropertyMap& dataSet,
                                                 ZKPropertyKey const& exhibitType) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const overrides =
        dataSet.getPropertyMapConst(kSettingOverridesToken);
    ZKURefCountedConstPtr<IZKPropertyMap> const values =
        overrides ? overrides->getPropertyMapConst(exhibitType) : nullptr;
    if (values)
    {
        ZKPropertyCopierVisitorDeep copier(dataSet, mKeyTypes);
        values->acceptPropertyVisitor(copier);
    }
}

void ZKSettingParameterizationHandler::handleList(IZKPropertyVector const& list,
                                                  ZKPropertyKey const& exhibitType, bool saveDefaults) const
{
    for (PropertyTypeValuePair const& element : list)
    {
        ZKURefCountedPtr<IZKPropertyMap> const dataSet =
            element.value->get<ZKURefCountedPtr<IZKPropertyMap>>();
        if (!dataSet)
        {
            continue;
        }
        // False on the restoring pass, where the data sets still hold overridden values that must
        // not be taken for defaults.
        if (saveDefaults)
        {
            saveCurrentMapAsDefault(*dataSet);
        }
        handleMap(*dataSet, exhibitType);
    }
}
