/*
 * Reads "val" as an int, with 0 as the default, and wraps it in the caller's bucket.
 */
#include "property/xml/ZKPropertyLoaderXMLInt.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLInt::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrInt(ZKPropertyXML::kValString, 0));
}
