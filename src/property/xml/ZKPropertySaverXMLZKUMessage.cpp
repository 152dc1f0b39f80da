/*
 * Saves a message by way of a temporary property map: the message fills the map, the map is
 * wrapped in a property value, and the map saver writes that value into the node. A value of
 * another type, a null message or a failed allocation writes nothing.
 */
#include "property/xml/ZKPropertySaverXMLZKUMessage.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/message/ZKUMessage.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingMessage = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLZKUMessage::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* message = value.tryGet<ZKURefCountedPtr<ZKUMessage>>();
    if (message != nullptr && *message)
    {
        saveMessage(**message, node);
    }
}

void ZKPropertySaverXMLZKUMessage::saveMessage(ZKUMessage const& message, ZKUXMLNode& node)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketSavingMessage));
    if (!map)
    {
        return;
    }
    message.saveToPropertyMap(*map);
    // The map saver takes a property value, not a map, hence this wrapper; it is freed on return.
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingMessage, map));
    if (held)
    {
        mSaver.saveProperty(*held, node);
    }
}
