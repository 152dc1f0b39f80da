/*
 * Answers a throw with two messages that carry the same GUID, read once from the item.
 */
#include "game/tools/QXOnThrowAttachmentReleaser.h"

#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "core/message/ZKUGUIDMessage.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

QXOnThrowAttachmentReleaser::QXOnThrowAttachmentReleaser(IZKUMessageHandler& handler)
    : mHandler(handler), mMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral))
{
}

void QXOnThrowAttachmentReleaser::onThrow(IZKEntity& item, ZKUVector3 const& impulse)
{
    // An item without a GUID goes out as 0 in both messages.
    unsigned int const guid = item.getUnsignedInt(kGUIDToken, 0u);
    if (mMap)
    {
        // The map still holds the previous throw's values, so both must be written before it is
        // dispatched.
        mMap->setProperty(kGUIDToken, guid, kAllocBucketGeneral);
        mMap->setProperty(kImpulseToken, impulse, kAllocBucketGeneral);
        mHandler.dispatchMessage(ZKPropertyMapMessage(ZKAMsg::ReleaseAttachments, mMap));
    }
    // Sent even when the map could not be made; the item is then removed without a release
    // message.
    mHandler.dispatchMessage(ZKUGUIDMessage(ZKAMsg::RemoveSpawnedEntity, guid));
}
