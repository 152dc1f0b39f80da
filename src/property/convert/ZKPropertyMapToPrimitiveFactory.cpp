/*
 * Converts a live map into a new unnamed map by sending the converter through its properties. Null
 * means no map in the value or no memory for the new one.
 */
#include "property/convert/ZKPropertyMapToPrimitiveFactory.h"

#include "core/file/ZKUResourceName.h"
#include "property/convert/ZKPayload.h"
#include "property/convert/ZKPropertyMapConverter.h"
#include "property/value/ZKPropertyMapFactory.h"

ZKPropertyValue* ZKPropertyMapToPrimitiveFactory::create(eAllocBucket bucket,
                                                         ZKPropertyValue const& value) const
{
    auto const* const live = getPayload<ZKURefCountedPtr<IZKPropertyMap>>(value);
    if (live == nullptr || !*live)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKPropertyMap> const primitive(
        ZKPropertyMapFactory().createPropertyMap(ZKUResourceName(), bucket));
    if (!primitive)
    {
        return nullptr;
    }
    // Properties that cannot be converted are skipped silently, so a map with none that can gives
    // an empty map, not null.
    ZKPropertyMapConverter<IZKPropertyValueToPrimitiveFactory> converter(*primitive, bucket, mKeyMapper);
    (*live)->acceptPropertyVisitor(converter);
    return ZKPropertyValueFactory::private_create_calledFromMacro(bucket, primitive);
}
