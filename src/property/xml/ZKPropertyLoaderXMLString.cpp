/*
 * Wraps val as a string value in a single step; a missing attribute gives a value made from
 * ZKString::kEmpty, not a null result.
 */
#include "property/xml/ZKPropertyLoaderXMLString.h"

#include "core/string/ZKString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLString::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrString(ZKPropertyXML::kValString, ZKString::kEmpty));
}
