/*
 * Wraps val as a token value without any change of case; a missing attribute still gives a value,
 * made from the default token.
 */
#include "property/xml/ZKPropertyLoaderXMLStringToken.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLStringToken::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString));
}
