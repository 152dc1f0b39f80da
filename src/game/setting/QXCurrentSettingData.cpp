/*
 * Looks up the current setting afresh on each call and turns it into the data others ask for,
 * caching nothing. The setting object supplies an instance ID and the setting data, and the ID in
 * turn fetches the instance data from the instance manager. The display name, the indirect maps
 * and the nursery test build on those two maps. A missing setting or map leads to an empty, null
 * or false answer.
 */
#include "game/setting/QXCurrentSettingData.h"

#include "core/file/ZKUResourceName.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/PropertyTypeValuePair.h"
#include "resource/IZKUResourceManager.h"

QXCurrentSettingData::QXCurrentSettingData(IZKSettingManager const& settings,
                                           IZKInstanceDataManager& instances, IZKUResourceManager& resources)
    : mSettings(settings), mInstances(instances), mResources(resources)
{
}

ZKIdentifier QXCurrentSettingData::getInstanceID() const
{
    IZKSetting const* setting = mSettings.getSetting();
    return setting != nullptr ? setting->getInstanceID() : ZKIdentifier();
}

ZKURefCountedConstPtr<IZKPropertyMap> QXCurrentSettingData::getInstanceData() const
{
    return mInstances.getSettingInstanceData(getInstanceID());
}

ZKUnicodeString QXCurrentSettingData::getDisplayName() const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getInstanceData();
    return data.get() != nullptr ? data->getUnicodeString(kDisplayNameToken) : ZKUnicodeString();
}

ZKURefCountedConstPtr<IZKPropertyMap> QXCurrentSettingData::getSettingData() const
{
    IZKSetting const* setting = mSettings.getSetting();
    return setting != nullptr ? setting->getSettingData() : nullptr;
}

// Follows one level of reference: the setting data holds a resource name under key, and the map of
// that name is what comes back. The readsAs test has to come before get, since the property may be
// absent or of another type.
ZKURefCountedConstPtr<IZKPropertyMap> QXCurrentSettingData::getIndirectData(ZKPropertyKey const& key) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getSettingData();
    if (data.get() == nullptr || !(*data)[key].readsAs<ZKUResourceName>())
    {
        return nullptr;
    }
    ZKUResourceName const& name = (*data)[key].get<ZKUResourceName>();
    if (!name.isValid())
    {
        return nullptr;
    }
    return mResources.loadTypedConst<IZKPropertyMap>(name, true, IZKPropertyMap::getStaticResourceType());
}

bool QXCurrentSettingData::isNursery() const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = getSettingData();
    ZKURefCountedPtr<IZKPropertyVector> const types =
        data.get() != nullptr ? data->getPropertyVector(kExhibitTypesToken) : nullptr;
    if (types.get() == nullptr)
    {
        return false;
    }
    for (PropertyTypeValuePair const& entry : *types)
    {
        // An entry without a value or of another type is passed over and does not end the search;
        // the first match does.
        ZKPropertyKey const* key = entry.value != nullptr ? entry.value->tryGet<ZKPropertyKey>() : nullptr;
        if (key != nullptr && *key == kNurseryToken)
        {
            return true;
        }
    }
    return false;
}
