/*
 * Saves a property map in two steps: ZKPropertyMapToPrimitiveFactory converts it with the owned
 * key mapper, then the wrapped saver writes the result to the file. A failure before the saver is
 * reached returns false with nothing written.
 */
#include "property/convert/ZKPrimitivePropertyMapFromComplexPropertyMapFactory.h"

#include "property/convert/ZKPayload.h"
#include "property/convert/ZKPropertyMapToPrimitiveFactory.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyValueFactory.h"

#include <memory>

namespace
{
// Temporaries of a save.
constexpr eAllocBucket kAllocBucketSave = static_cast<eAllocBucket>(49);
} // namespace

bool ZKPrimitivePropertyMapFromComplexPropertyMapFactory::saveMap(ZKURefCountedPtr<IZKPropertyMap> map,
                                                                  IZKUSynchronousFile& file) const
{
    if (!map || mpKeyMapper == nullptr)
    {
        return false;
    }
    // The converter takes a property value, not a map, so the map is wrapped in one first.
    std::unique_ptr<ZKPropertyValue> const live(
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketSave, map));
    if (!live)
    {
        return false;
    }
    std::unique_ptr<ZKPropertyValue> const primitive(
        ZKPropertyMapToPrimitiveFactory(*mpKeyMapper).create(kAllocBucketSave, *live));
    if (!primitive)
    {
        return false;
    }
    // The payload needs no null test: a value from this converter holds a non-null map.
    return mSaver.saveMap(*getPayload<ZKURefCountedPtr<IZKPropertyMap>>(*primitive), file);
}
