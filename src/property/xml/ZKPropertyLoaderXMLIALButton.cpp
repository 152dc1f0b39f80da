/*
 * Looks up the token in "val" with the button converter.
 */
#include "property/xml/ZKPropertyLoaderXMLIALButton.h"

#include "core/platform/IALButton.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLIALButton::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // The cast makes the value's type IALButton, so it must be read back as that type, not as int.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, static_cast<IALButton>(mConverter.convertStringToEnum(
                    node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString))));
}
