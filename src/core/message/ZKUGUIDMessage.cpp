/*
 * Keeps a GUID inside the message's property map rather than in a field, so getGUID and setGUID
 * work on whatever map the message holds.
 */
#include "core/message/ZKUGUIDMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"

ZKUGUIDMessage::ZKUGUIDMessage(unsigned int typeId, unsigned int guid) : ZKPropertyMapMessage(typeId, nullptr)
{
    setGUID(guid);
}

ZKUGUIDMessage::ZKUGUIDMessage(unsigned int typeId, ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKPropertyMapMessage(typeId, map)
{
}

ZKUMessage* ZKUGUIDMessage::clone() const
{
    // Copying the map lets setGUID on the clone leave the original's GUID alone.
    return new (kAllocBucketMessages) ZKUGUIDMessage(getTypeId(), clonePropMap());
}

unsigned int ZKUGUIDMessage::getGUID() const
{
    ZKURefCountedPtr<IZKPropertyMap> const map = getVal();
    // A GUID stored as 0 cannot be told from a missing one.
    return map ? map->getUnsignedInt(kGUIDToken, 0u) : 0u;
}

bool ZKUGUIDMessage::setGUID(unsigned int guid)
{
    ZKURefCountedPtr<IZKPropertyMap> const map = getVal();
    return map && map->setProperty(kGUIDToken, guid, kAllocBucketMessages);
}
