/*
 * Reads the inline map first, then lets a reference into the shared extra data overrule it.
 */
#include "entity/ZKExtraDataLookUp.h"

#include "property/value/IZKPropertyMap.h"

ZKURefCountedPtr<IZKPropertyMap> ZKExtraDataLookUp::doLookUp(ZKURefCountedPtr<IZKPropertyMap> data,
                                                             ZKURefCountedPtr<IZKPropertyMap> extraData) const
{
    if (!data)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> result = data->getPropertyMap(mDataKey, nullptr);
    // The reference counts only when shared data was passed in; otherwise the inline map stands.
    if (ZKPropertyKey const* reference = data->getPropertyPointerConst<ZKPropertyKey>(mExtraDataKey);
        extraData && reference != nullptr)
    {
        result = extraData->getPropertyMap(*reference, nullptr);
    }
    return result;
}
