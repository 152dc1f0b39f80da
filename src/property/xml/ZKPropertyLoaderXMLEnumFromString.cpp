/*
 * Looks up the token in "val" with the loader's own converter.
 */
#include "property/xml/ZKPropertyLoaderXMLEnumFromString.h"

#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLEnumFromString::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // The cast makes the value's type int, so it must be read back as int, not as an enum.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, static_cast<int>(mConverter.convertStringToEnum(
                    node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString))));
}
