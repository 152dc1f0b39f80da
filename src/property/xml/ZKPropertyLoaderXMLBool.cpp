/*
 * Turns the "val" attribute of a node into a boolean value in the caller's bucket, with false as
 * the default.
 */
#include "property/xml/ZKPropertyLoaderXMLBool.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLBool::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrBoolean(ZKPropertyXML::kValString, false));
}
