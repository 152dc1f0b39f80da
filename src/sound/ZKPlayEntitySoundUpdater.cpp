/*
 * Fills one property map at construction and sends that same map with every update, so repeated
 * updates build no new map.
 */
#include "sound/ZKPlayEntitySoundUpdater.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

ZKPlayEntitySoundUpdater::ZKPlayEntitySoundUpdater(IZKUMessageHandler& handler, unsigned int guid,
                                                   ZKPropertyKey const& soundDataKey)
    : mHandler(handler), mMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
    if (mMap)
    {
        mMap->setProperty(kEntitySoundDataKeyToken, soundDataKey, kAllocBucketGeneral);
        mMap->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
    }
}

void ZKPlayEntitySoundUpdater::update()
{
    // The message goes out even when the factory made no map; it then carries a null pointer in
    // its place.
    mHandler.dispatchMessage(ZKPropertyMapMessage(ZKUMsg::PlaySoundFromEntityData, mMap));
}
