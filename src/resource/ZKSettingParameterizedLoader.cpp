/*
 * Loads a property map by name and registers that same object, so later setting changes show in
 * the map the caller holds.
 */
#include "resource/ZKSettingParameterizedLoader.h"

#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKSettingParameterizationHandler.h"

ZKURefCountedPtr<IZKPropertyMap>
ZKSettingParameterizedLoader::loadParameterizedData(ZKUResourceName const& name)
{
    ZKURefCountedPtr<IZKPropertyMap> map = mManager.loadTyped<IZKPropertyMap>(name, true, kResourceTypePMap);
    if (map)
    {
        mHandler.addParameterizableDataSet(map);
    }
    return map;
}
