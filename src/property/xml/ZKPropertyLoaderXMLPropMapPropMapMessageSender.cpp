/*
 * Reads the node's children as a description map, then has the primitive factory make the value
 * from that map and a new sender. The map loading is a protected method of its own, so derived
 * loaders can reuse it.
 */
#include "property/xml/ZKPropertyLoaderXMLPropMapPropMapMessageSender.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMapPropMessageSender.h"
#include "property/convert/ZKPropMapMessageSenderFromPrimitiveFactory.h"
#include "property/value/IZKPropertyMap.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropMapPropMapMessageSender::loadProperty(ZKUXMLNode const& node,
                                                                              eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const description = loadDescription(node, bucket);
    if (!description)
    {
        return nullptr;
    }
    // The description is passed by reference and stays held until this call returns. The factory's
    // result is returned unchanged, null included.
    return ZKPropMapMessageSenderFromPrimitiveFactory(mHandler).createFromPropMap(
        bucket, *description, new (bucket) ZKPropertyMapPropMessageSender(mHandler));
}

// May return an empty pointer, so callers test it before use.
ZKURefCountedPtr<IZKPropertyMap>
ZKPropertyLoaderXMLPropMapPropMapMessageSender::loadDescription(ZKUXMLNode const& node,
                                                                eAllocBucket bucket) const
{
    return ZKURefCountedPtr<IZKPropertyMap>(mMaps.loadPropertyMap(node, bucket));
}
