/*
 * Fills the table used to turn live values into primitives for saving. Plain types are copied;
 * identifiers, resource names and perception-info values have a converter of their own; the two
 * container factories are given a table for their contents, types for a vector and keys for a map.
 */
#include "game/app/registry/ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar.h"

#include "core/memory/ZKMemoryOperators.h"
#include "property/convert/ZKEnumeratedValueToPrimitiveFactory.h"
#include "property/convert/ZKIdentifierToPrimitiveFactory.h"
#include "property/convert/ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper.h"
#include "property/convert/ZKPropertyMapToPrimitiveFactory.h"
#include "property/convert/ZKPropertyValueCopier.h"
#include "property/convert/ZKPropertyVectorToPrimitiveFactory.h"
#include "property/convert/ZKResourceNameToPrimitiveFactory.h"
#include "property/keys/ePerceptionInfoTypes.h"

void ZKPropertyTypeToPropertyValueToPrimitiveFactoryRegistrar::registerCreators(
    ZKUValueToPointerMapper<ZKPropertyType, IZKPropertyValueToPrimitiveFactory>& types,
    ZKPropertyKeyToPropertyValueToPrimitiveFactoryMapper& keys)
{
    constexpr eAllocBucket b = kAllocBucketGeneral;
    // A property key is simply copied here, while the reading direction has a special factory for
    // it. A type added to this list must have a live form that can be stored unchanged.
    for (ZKPropertyType type :
         {kPropertyType_bool, kPropertyType_int, kPropertyType_UnsignedInt, kPropertyType_float,
          kPropertyType_IntList, kPropertyType_FloatList, kPropertyType_string, kPropertyType_stringtoken,
          kPropertyType_unicodestring, kPropertyType_unicodestringtoken, kPropertyType_vector3,
          kPropertyType_vector2, kPropertyType_ZKUTransform, kPropertyType_PropertyKey})
    {
        types.registerMapping(type, new (b) ZKPropertyValueCopier);
    }
    types.registerMapping(kPropertyType_Identifier, new (b) ZKIdentifierToPrimitiveFactory);
    types.registerMapping(kPropertyType_Resource, new (b) ZKResourceNameToPrimitiveFactory);
    types.registerMapping(kPropertyType_propertymap, new (b) ZKPropertyMapToPrimitiveFactory(keys));
    types.registerMapping(kPropertyType_propertyvector, new (b) ZKPropertyVectorToPrimitiveFactory(types));
    types.registerMapping(kPropertyType_ePerceptionInfoType,
                          new (b) ZKEnumeratedValueToPrimitiveFactory<ePerceptionInfoTypes>);
}
