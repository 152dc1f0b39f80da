/*
 * Reads "val" as a string token, with sEmptyString as the default, and builds an identifier value
 * from that token.
 */
#include "property/xml/ZKPropertyLoaderXMLIdentifier.h"

#include "core/string/ZKIdentifier.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLIdentifier::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket,
        ZKIdentifier(node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString)));
}
