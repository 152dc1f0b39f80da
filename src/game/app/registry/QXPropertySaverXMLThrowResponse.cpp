/*
 * Builds a temporary map with the response's type as its single entry, wraps that map in a
 * property value and passes it to the map saver.
 */
#include "game/app/registry/QXPropertySaverXMLThrowResponse.h"

#include "game/app/registry/QXPropKeys.h"
#include "game/tools/IQXThrowResponse.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapSaverXML.h"

#include <memory>

void QXPropertySaverXMLThrowResponse::saveProperty(ZKPropertyValue const& value, ZKUXMLNode& node)
{
    auto const* const response = value.tryGet<ZKURefCountedPtr<IQXThrowResponse>>();
    // Covers two cases: tryGet gives null when the value holds another type, and the pointer it
    // holds may itself be empty.
    if (response == nullptr || !*response)
    {
        return;
    }
    ZKURefCountedPtr<IZKPropertyMap> const description(
        ZKPropertyMapFactory().createPropertyMap(kAllocBucketFrame));
    if (!description)
    {
        return;
    }
    description->setProperty(kThrowResponseTypeToken, (*response)->getType(), kAllocBucketFrame);
    std::unique_ptr<ZKPropertyValue> const held(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketFrame, description));
    if (held)
    {
        mSaver.saveProperty(*held, node);
    }
}
