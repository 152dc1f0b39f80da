/*
 * Reads "val" as a string token, with sEmptyString as the default, and builds a property key from
 * it. The value holds the key itself, not what the key refers to.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyKey.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/keys/ZKPropertyKey.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropertyKey::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket,
        ZKPropertyKey(node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString)));
}
