/*
 * Writes the messages of a sender one after another as child elements. Each is wrapped in a
 * temporary value and passed to the map saver as a message property, and the element returned is
 * attached to the node.
 */
#include "property/xml/ZKPropertySaverXMLMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/convert/ZKAMessageSender.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

namespace
{
// Also a template argument of the sender class in the cast below, so a sender class made with
// another bucket is not recognised and writes nothing.
constexpr eAllocBucket kAllocBucketSavingSender = static_cast<eAllocBucket>(13);
}

void ZKPropertySaverXMLMessageSender::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* op = value.tryGet<ZKURefCountedPtr<IZKPropertyMapOperator>>();
    auto const* sender =
        op != nullptr ? dynamic_cast<ZKAMessageSender<kAllocBucketSavingSender> const*>(op->get()) : nullptr;
    if (sender == nullptr)
    {
        return;
    }
    for (ZKURefCountedPtr<ZKUMessage> const& message : sender->getMessages())
    {
        std::unique_ptr<ZKPropertyValue> const held(
            ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSavingSender, message));
        ZKUXMLNode* const child =
            held ? mSaver.saveSingleProperty(kmsgToken, kPropertyType_Message, *held, nullptr) : nullptr;
        if (child != nullptr)
        {
            node.addChild(child);
        }
    }
}
