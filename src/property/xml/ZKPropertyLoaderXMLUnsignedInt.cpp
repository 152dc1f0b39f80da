/*
 * Wraps val as an unsigned value; a missing attribute gives 0, which cannot be told from a written
 * 0.
 */
#include "property/xml/ZKPropertyLoaderXMLUnsignedInt.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLUnsignedInt::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrUInt(ZKPropertyXML::kValString, 0u));
}
