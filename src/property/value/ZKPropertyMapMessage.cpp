/*
 * Carries a counted pointer to a property map and replaces that pointer when a message is loaded
 * from XML or from another map. Both loaders let the base class read its part first, and keep the
 * current payload when the source yields no map. Cloning goes through clonePropMap, which fills a
 * fresh map by sending a copying visitor over the payload.
 */
#include "property/value/ZKPropertyMapMessage.h"

#include "core/memory/ZKMemoryOperators.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/xml/IZKPropertyLoaderXML.h"

#include <memory>
#include <utility>

namespace
{
constexpr eAllocBucket kAllocBucketMapLoading = static_cast<eAllocBucket>(69);
}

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
    // If clonePropMap returns null, the constructor tries once more to make an empty map.
    return new (kAllocBucketMessages) ZKPropertyMapMessage(getTypeId(), clonePropMap());
}

void ZKPropertyMapMessage::loadXML(ZKUXMLNode const& node)
{
    ZKUMessage::loadXML(node);
    if (sPropertyMapLoaderXML == nullptr)
    {
        return;
    }
    // The child is only a test for content: text and other non-element nodes are passed over, and
    // the loader then receives the whole node.
    ZKUXMLNode const* child = node.getFirstChild();
    while (child != nullptr && child->getType() != ZKUXMLNode::ELEMENT)
    {
        child = child->getNextSibling();
    }
    if (child == nullptr)
    {
        return;
    }
    // The loaded value is deleted on return; the counted pointer copied into mMap keeps its map
    // alive.
    std::unique_ptr<ZKPropertyValue> const loaded(
        sPropertyMapLoaderXML->loadProperty(node, kAllocBucketMapLoading));
    auto const* payload = loaded ? loaded->tryGet<ZKURefCountedPtr<IZKPropertyMap>>() : nullptr;
    if (payload != nullptr && *payload)
    {
        mMap = *payload;
    }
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
    // A null payload yields an empty copy.
    if (copy && mMap)
    {
        ZKPropertyCopierVisitorShallow copier(*copy);
        mMap->acceptPropertyVisitor(copier);
    }
    return copy;
}
