/*
 * Reads val, lower-cases it and wraps it as a resource name.
 */
#include "property/xml/ZKPropertyLoaderXMLResource.h"

#include "core/file/ZKUResourceName.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLResource::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKUnicodeString text;
    node.getAttrUnicodeString(text, ZKPropertyXML::kValString, ZKUnicodeString::kEmpty);
    // Lower-casing has to come before the token is made, so that "Rock.DDS" and "rock.dds" end up
    // as the same name.
    text.toLower();
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKUResourceName(ZKUnicodeStringToken(text)));
}
