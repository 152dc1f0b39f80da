/*
 * Loads the element's children as a property map and hands the shared map itself to the factory;
 * no map means a null value.
 */
#include "game/app/registry/QXPropertyLoaderXMLObjectDispenser.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

ZKPropertyValue* QXPropertyLoaderXMLObjectDispenser::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const configuration(mMaps.loadPropertyMap(node, bucket));
    return configuration ? mFactory.create(bucket, configuration) : nullptr;
}
