/*
 * Loads the children as a temporary map, takes one key out of it and builds the operator from that
 * key; the map is not handed to the operator.
 */
#include "property/xml/ZKPropertyLoaderXMLPropertyMapOperatorApplier.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKPropertyMapOperatorApplier.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLPropertyMapOperatorApplier::loadProperty(ZKUXMLNode const& node,
                                                                             eAllocBucket bucket)
{
    ZKURefCountedPtr<IZKPropertyMap> const description(mMaps.loadPropertyMap(node, bucket));
    // A map that did not load and a map without the key both leave this null, and both lead to an
    // operator with a default key, not to a null result.
    ZKPropertyKey const* key =
        description ? description->getCheckedPointer<ZKPropertyKey>(kPropertyKeyToken) : nullptr;
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(
                    new (bucket) ZKPropertyMapOperatorApplier(key != nullptr ? *key : ZKPropertyKey())));
}
