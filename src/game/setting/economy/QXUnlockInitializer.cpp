/*
 * Follows two levels of one property map: the "PropertyKeys" vector names keys, and each key is
 * looked up in the same map for vectors of entries. Every usable vector goes to the unlock manager
 * and then to the new-item manager. Bad items are reported and skipped singly, so the remaining
 * ones still load. If the map itself cannot be loaded, neither manager receives anything.
 */
#include "game/setting/economy/QXUnlockInitializer.h"

#include "core/math/IZKErrorHandler.h"
#include "logic/progress/ZKANewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/IZKUResourceManager.h"

QXUnlockInitializer::QXUnlockInitializer(ZKAUnlockManager& unlocks, ZKANewManager& newItems,
                                         IZKUResourceManager& resources, IZKErrorHandler& errors)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const data = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(u"Economy/UnlockData.xml"), true, kResourceTypePMap);
    if (!data)
    {
        errors.report("The economy data Economy/UnlockData.xml could not be read; nothing is locked.");
        return;
    }
    ZKURefCountedPtr<IZKPropertyVector> const keys = data->getPropertyVector(kPropertyKeysToken, nullptr);
    // Without a "PropertyKeys" vector keys is null, and the loop ends before its first pass.
    for (unsigned long index = 0; keys && index < keys->size(); ++index)
    {
        ZKPropertyValue const* const element = keys->getTypeValuePair(index)->value;
        // A missing value and a value of another type both end as a null key, so one check below
        // covers them.
        ZKPropertyKey const* const key = element != nullptr ? element->tryGet<ZKPropertyKey>() : nullptr;
        if (key == nullptr)
        {
            errors.report("Unlock data: an entry of \"PropertyKeys\" is not a property key; it is skipped.");
            continue;
        }
        IZKPropertyMap::PropertyValueList values;
        data->getProperties(*key, values);
        for (ZKPropertyValue const* value : values)
        {
            auto const* const entries = value->tryGet<ZKURefCountedPtr<IZKPropertyVector>>();
            if (entries == nullptr || !*entries)
            {
                errors.report("Unlock data: a listed key holds no vector of unlockables; it is skipped.");
                continue;
            }
            // Both managers receive the same vector, which keeps the new-item data in step with
            // the unlockables.
            unlocks.addUnlockableData(*entries);
            newItems.addNewData(*entries);
        }
    }
}
