#include "property/value/ZKPropertyMapMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"

#include <utility>

ZKPropertyMapMessage::ZKPropertyMapMessage(unsigned int typeId, ZKURefCountedPtr<IZKPropertyMap> map)
    : ZKUMessage(typeId), mMap(std::move(map))
{
    if (!mMap)
    {
        mMap = ZKPropertyMapFactory().createPropertyMap(kAllocBucketMessages);
    }
}

ZKUMessage* ZKPropertyMapMessage::clone() const
{
    return new (kAllocBucketMessages) ZKPropertyMapMessage(getTypeId(), clonePropMap());
}

void ZKPropertyMapMessage::loadFromPropertyMap(IZKPropertyMap const& map)
{
    ZKUMessage::loadFromPropertyMap(map);
    // A "val" that holds no map keeps the current one, so the payload is never lost.
    auto const payload = static_cast<ZKURefCountedPtr<IZKPropertyMap>>(map[kvalToken]);
    if (payload)
    {
        mMap = payload;
    }
}

ZKURefCountedPtr<IZKPropertyMap> ZKPropertyMapMessage::clonePropMap() const
{
    ZKURefCountedPtr<IZKPropertyMap> const copy(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketMessages));
    if (copy && mMap)
    {
        ZKPropertyCopierVisitorShallow copier(*copy);
        mMap->acceptPropertyVisitor(copier);
    }
    return copy;
}
