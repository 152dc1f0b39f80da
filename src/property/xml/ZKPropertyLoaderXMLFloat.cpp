/*
 * Reads "val" as a float, with 0.0f as the default, and wraps it in a value from the caller's
 * bucket.
 */
#include "property/xml/ZKPropertyLoaderXMLFloat.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLFloat::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrFloat(ZKPropertyXML::kValString, 0.0f));
}
