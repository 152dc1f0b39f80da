/*
 * Loads the node's children as a property map and hands that whole map to a new operator.
 */
#include "property/xml/ZKPropertyLoaderXMLCountChangedPropertyMapOperator.h"

#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKMemoryOperators.h"
#include "logic/ZKCountChangedPropertyMapOperator.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/xml/ZKPropertyMapLoaderXML.h"

ZKPropertyValue* ZKPropertyLoaderXMLCountChangedPropertyMapOperator::loadProperty(ZKUXMLNode const& node,
                                                                                  eAllocBucket bucket)
{
    // A null map ends the load, so no operator is made without its description.
    ZKURefCountedPtr<IZKPropertyMap> description(mMaps.loadPropertyMap(node, bucket));
    if (!description)
    {
        return nullptr;
    }
    // Wrapped as the base operator pointer because values are read back by type: the operator list
    // loader asks for exactly this pointer type.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, ZKURefCountedPtr<IZKPropertyMapOperator>(new (bucket)
                                                             ZKCountChangedPropertyMapOperator(description)));
}
