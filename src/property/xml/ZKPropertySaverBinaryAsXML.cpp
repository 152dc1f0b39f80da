/*
 * Lets a binary saver write into an XML raw-data node. The size is asked for first, the node grows
 * by that much, and the saver fills the new bytes; the whole content is then checked for the CDATA
 * end mark.
 */
#include "property/xml/ZKPropertySaverBinaryAsXML.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLBinaryData.h"
#include "property/xml/IZKPropertySaverBinary.h"

#include <algorithm>
#include <string_view>

ZKPropertySaverBinaryAsXML::~ZKPropertySaverBinaryAsXML()
{
    delete mpSaver;
}

void ZKPropertySaverBinaryAsXML::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    // The cast below relies on this check.
    if (node.getType() != ZKUXMLNode::BINARY_DATA)
    {
        return;
    }
    auto& data = static_cast<ZKUXMLBinaryData&>(node);
    unsigned long const size = mpSaver->calculatePropertySizeOnDisk(value);
    if (size > 0)
    {
        unsigned char* const bytes = data.appendData(size);
        if (bytes == nullptr)
        {
            // Drops the name as well, so that no name without its value remains.
            data.clearData();
            return;
        }
        mpSaver->saveProperty(value, bytes);
    }
    std::string_view const payload(reinterpret_cast<char const*>(data.getData()), data.getSize());
    if (payload.find("]]>") != std::string_view::npos)
    {
        ZKString message;
        // The name ends at the terminator that the map saver wrote: for "size" the search gives 4.
        // A longer name is cut at 200, which also covers a search that finds nothing.
        auto const nameLength = static_cast<int>(std::min<std::size_t>(payload.find('\0'), 200));
        message.printf("Raw data of property '%.*s' holds \"]]>\" and cannot be saved in XML.", nameLength,
                       payload.data());
        mErrorHandler.report(message.c_str());
        data.clearData();
    }
}
