/*
 * Asks the finder for the id of the name in "val" and stores that id. The lookup happens at load
 * time, so the name itself is not kept.
 */
#include "property/xml/ZKPropertyLoaderXMLMessageTypeID.h"

#include "core/message/ZKUIMessageTypeIDFinder.h"
#include "core/xml/ZKUXMLNode.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLMessageTypeID::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket,
        mFinder.findTypeId(node.getAttrStringToken(ZKPropertyXML::kValString, ZKStringToken::sEmptyString)));
}
