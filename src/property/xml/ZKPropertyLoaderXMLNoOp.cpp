/*
 * Answers null for any node, without reading it or allocating anything.
 */
#include "property/xml/ZKPropertyLoaderXMLNoOp.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLNoOp::loadProperty(ZKUXMLNode const&, eAllocBucket)
{
    return nullptr;
}
