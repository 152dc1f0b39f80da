/*
 * Turns requests about resource bundles into messages on the bus. Adding a bundle sends the load
 * request first and the completion request second. The completion request nests one property map,
 * describing the message to send later, inside another that names the bundle.
 */
#include "resource/ZKAPrecacheMessager.h"

#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUnicodeStringTokenMessage.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

void ZKAPrecacheMessager::addResourceBundle(ZKUnicodeStringToken const& bundleName,
                                            ZKStringToken const& messageType)
{
    mBus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::AddResourceBundle, bundleName));
    setResourceLoadedCallback(messageType, bundleName);
}

void ZKAPrecacheMessager::setResourceLoadedCallback(ZKStringToken const& messageType,
                                                    ZKUnicodeStringToken const& bundleName)
{
    ZKPropertyMapFactory const maps;
    ZKURefCountedPtr<IZKPropertyMap> const description(maps.createPropertyMap(kAllocBucketGeneral));
    ZKURefCountedPtr<IZKPropertyMap> const payload(maps.createPropertyMap(kAllocBucketGeneral));
    // If either map is missing, the completion request is dropped without notice, though
    // addResourceBundle has already dispatched its load request by then.
    if (!description || !payload)
    {
        return;
    }
    // The inner map describes the later message: its type, and the bundle name as its value.
    description->setProperty(ktypeToken, messageType, kAllocBucketGeneral);
    description->setProperty(kUnicodeStringTokenValueToken, bundleName, kAllocBucketGeneral);
    // The name travels as a plain string here; ZKAPrecacherMessageHandler makes it a token again.
    payload->setProperty(kResourceNameToken, bundleName.getStr(), kAllocBucketGeneral);
    payload->setProperty(kMessageDescriptionToken, description, kAllocBucketGeneral);
    mBus.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::BlockUntilResourceBundleLoaded, payload));
}

void ZKAPrecacheMessager::removeResourceBundle(ZKUnicodeStringToken const& bundleName)
{
    mBus.dispatchMessage(ZKUnicodeStringTokenMessage(ZKAMsg::RemoveResourceBundle, bundleName));
}
