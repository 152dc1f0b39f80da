/*
 * Lets a binary loader serve where an XML loader is expected: the header is parsed off the node's
 * payload and the remaining bytes go to the wrapped loader.
 */
#include "property/xml/ZKPropertyLoaderBinaryFromXML.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "property/xml/IZKPropertyLoaderBinary.h"
#include "property/xml/ZKBinaryPropertyHeader.h"

ZKPropertyValue* ZKPropertyLoaderBinaryFromXML::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKBinaryPropertyHeader header;
    auto const& data = static_cast<ZKUXMLBinaryData const&>(node);
    // The type test must stay first: it keeps the payload from being read on a node of another
    // kind.
    if (node.getType() != ZKUXMLNode::BINARY_DATA || !header.load(data.getData(), data.getSize()))
    {
        mErrorHandler.report("Raw property data without a name ended by a zero byte.");
        return nullptr;
    }
    // A payload that ends right after the name's zero byte passes a size of 0, which the loader
    // has to handle.
    ZKPropertyValue* const value =
        mpLoader->loadProperty(data.getData() + header.getDataOffset(), header.getDataSize(), bucket);
    if (value == nullptr)
    {
        ZKString message;
        message.printf("Raw data of property '%s' is malformed.",
                       header.getName().getToken().getStr().c_str());
        mErrorHandler.report(message.c_str());
    }
    return value;
}
