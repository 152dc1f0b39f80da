/*
 * Walks a chain of sibling nodes, has the loader turn each into a property value, and appends the
 * message found inside to the caller's list, which is not cleared first.
 */
#include "core/message/ZKAMessageListFromXMLParser.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValue.h"
#include "property/xml/ZKPropertyLoaderXMLZKUMessage.h"

#include <memory>

void ZKAMessageListFromXMLParser::parseMessageList(ZKUXMLNode const* first, eAllocBucket bucket,
                                                   MessageList& out) const
{
    for (ZKUXMLNode const* element = first; element != nullptr; element = element->getNextSibling())
    {
        // The value is freed at the end of each pass; the copied pointer in out keeps the message
        // alive.
        std::unique_ptr<ZKPropertyValue> const loaded(mLoader.loadProperty(*element, bucket));
        auto const* message = loaded ? loaded->tryGet<ZKURefCountedPtr<ZKUMessage>>() : nullptr;
        out.push_back(message != nullptr ? *message : nullptr);
    }
}
