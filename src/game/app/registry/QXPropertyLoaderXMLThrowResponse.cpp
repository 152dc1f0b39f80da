/*
 * Reads the element into a description map, from which the factory makes the value.
 */
#include "game/app/registry/QXPropertyLoaderXMLThrowResponse.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

namespace
{
constexpr eAllocBucket kAllocBucketDescription = static_cast<eAllocBucket>(52);
} // namespace

ZKPropertyValue* QXPropertyLoaderXMLThrowResponse::loadProperty(ZKUXMLNode const& node, eAllocBucket bucket)
{
    // The caller's bucket goes only to the factory; the map is a working copy with its own bucket.
    ZKURefCountedPtr<IZKPropertyMap> const description(mMaps.loadPropertyMap(node, kAllocBucketDescription));
    return description ? mFactory.create(bucket, *description) : nullptr;
}
