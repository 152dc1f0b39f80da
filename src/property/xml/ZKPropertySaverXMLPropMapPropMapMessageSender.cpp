/*
 * Saves a sender by first gathering its parts in a new property map, then wrapping the map in a
 * temporary value that the map saver writes into the node. Both overloads run the same path; the
 * one with three parameters can add the properties of another map.
 */
#include "property/xml/ZKPropertySaverXMLPropMapPropMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "logic/ZKPropertyMapPropMessageSender.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyCopierVisitorShallow.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
constexpr eAllocBucket kAllocBucketSavingPropMapSender = static_cast<eAllocBucket>(69);
}

void ZKPropertySaverXMLPropMapPropMapMessageSender::saveProperty(ZKPropertyValue const& value,
                                                                 ZKUXMLNode& node)
{
    // Null means there are no further properties to add.
    saveProperty(value, node, nullptr);
}

void ZKPropertySaverXMLPropMapPropMapMessageSender::saveProperty(ZKPropertyValue const& value,
                                                                 ZKUXMLNode& node,
                                                                 IZKPropertyMap const* extra)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* sender =
        op != nullptr ? dynamic_cast<ZKPropertyMapPropMessageSender const*>(op->get()) : nullptr;
    ZKURefCountedPtr<IZKPropertyMap> const map(
        sender != nullptr ? ZKPropertyMapFactory().createPropertyMap(kAllocBucketSavingPropMapSender)
                          : nullptr);
    // Also stops when there is no sender, since the map is made only for a sender; after this
    // check sender is not null.
    if (!map)
    {
        return;
    }
    if (sender->getMessageToSend())
    {
        map->setProperty(kmsgToken, ZKURefCountedPtr<ZKUMessage>(sender->getMessageToSend()),
                         kAllocBucketSavingPropMapSender);
    }
    if (sender->getPropertyCopier())
    {
        map->setProperty(kPropCopierToken, sender->getPropertyCopier(), kAllocBucketSavingPropMapSender);
    }
    // Set whether it is true or false, while the message and the copier are left out when absent.
    map->setProperty(kCopyAllToken, sender->getCopyAll(), kAllocBucketSavingPropMapSender);
    if (extra != nullptr)
    {
        // The visitor copies into the new map, which by now holds the sender's own properties.
        ZKPropertyCopierVisitorShallow copier(*map);
        extra->acceptPropertyVisitor(copier);
    }
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingPropMapSender, map));
    if (held)
    {
        mSaver.saveProperty(*held, node);
    }
}
