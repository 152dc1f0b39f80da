/*
 * Reads val into the member mScratch and makes the value from there. Each call changes the loader,
 * so threads must not share one instance.
 */
#include "property/xml/ZKPropertyLoaderXMLUnicodeString.h"

#include "core/string/ZKUnicodeString.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLUnicodeString::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    node.getAttrUnicodeString(mScratch, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, mScratch);
}
