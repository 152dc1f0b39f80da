/*
 * Loads a list of property keys once, then works as an operator on entity maps: a map flagged as a
 * star animal loses its thumbnail and each property whose key is not in the list. Maps without the
 * flag pass through whole.
 */
#include "game/setting/QXPrepareStarAnimalForSave.h"

#include "core/file/ZKUResourceName.h"
#include "core/math/IZKErrorHandler.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXInstanceDataManager.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyVector.h"
#include "property/value/ZKPropertyNameEnumerationVisitor.h"
#include "property/value/ZKPropertyValue.h"
#include "resource/IZKUResourceManager.h"

#include <algorithm>

QXPrepareStarAnimalForSave::QXPrepareStarAnimalForSave(IZKUResourceManager& resources,
                                                       QXInstanceDataManager& thumbnails, IZKErrorHandler& errors)
    : mThumbnails(thumbnails)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const list = resources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(kKeepListName), true, IZKPropertyMap::getStaticResourceType());
    ZKURefCountedPtr<IZKPropertyVector> const names =
        list ? list->getPropertyVector(kStarAnimalSaveToInstanceDataToken, nullptr) : nullptr;
    if (!names)
    {
        errors.report("Star animals: the list of keys a save keeps does not load; star animals keep nothing.");
        return;
    }
    for (PropertyTypeValuePair const& element : *names)
    {
        // Null elements and values of another type are passed over, and the rest of the list still
        // counts.
        if (ZKStringToken const* const name = element.value != nullptr ? element.value->tryGet<ZKStringToken>() : nullptr)
        {
            mKeep.push_back(ZKPropertyKey(*name));
        }
    }
}

void QXPrepareStarAnimalForSave::operate(IZKPropertyMap& map)
{
    if (!map.getBool(kIsStarAnimalToken, false))
    {
        return;
    }
    // This comes before the loop, which may remove the GUID from the map; read afterwards, the id
    // could come back as 0.
    mThumbnails.removeThumbnail(map.getUnsignedInt(kGUIDToken, 0u));
    // The keys are gathered first and removed afterwards, so the map does not change while the
    // visitor walks it.
    ZKPropertyKeyList keys;
    ZKPropertyNameEnumerationVisitor names(keys);
    map.acceptPropertyVisitor(names);
    for (ZKPropertyKey const& key : keys)
    {
        if (!keeps(key))
        {
            map.removeProperty(key);
        }
    }
}

bool QXPrepareStarAnimalForSave::keeps(ZKPropertyKey const& key) const
{
    return std::find(mKeep.begin(), mKeep.end(), key) != mKeep.end();
}
