/*
 * Loads a property map in two stages: the wrapped loader yields a primitive map, and
 * convertPrimitiveToComplex builds the live map from it through the key mapper. Both loadMap
 * overloads end in that conversion, which takes over the primitive map. A missing loader, a failed
 * read or a missing key mapper gives null.
 */
#include "property/convert/ZKComplexPropertyMapFromPrimitivePropertyMapFactory.h"

#include "core/math/ZKURefCountedPtr.h"
#include "property/convert/ZKPropertyMapFromPrimitiveFactory.h"
#include "property/value/IZKPropertyMap.h"

ZKComplexPropertyMapFromPrimitivePropertyMapFactory::~ZKComplexPropertyMapFromPrimitivePropertyMapFactory()
{
    // Both were handed over in the constructor; deleting null is harmless, so neither needs a
    // check.
    delete mpLoader;
    delete mpKeyMapper;
}

IZKPropertyMap* ZKComplexPropertyMapFromPrimitivePropertyMapFactory::loadMap(IZKUSynchronousFile& file,
                                                                             ZKUResourceName const& name,
                                                                             eAllocBucket bucket) const
{
    if (mpLoader == nullptr)
    {
        return nullptr;
    }
    // A null from the loader is passed on unchecked, as the conversion accepts it.
    return convertPrimitiveToComplex(mpLoader->loadMap(file, name, kAllocBucketFrame), name, bucket);
}

IZKPropertyMap* ZKComplexPropertyMapFromPrimitivePropertyMapFactory::loadMap(IZKStreamReader& reader,
                                                                             ZKUResourceName const& name,
                                                                             eAllocBucket bucket) const
{
    if (mpLoader == nullptr)
    {
        return nullptr;
    }
    return convertPrimitiveToComplex(mpLoader->loadMap(reader, name, bucket), name, bucket);
}

bool ZKComplexPropertyMapFromPrimitivePropertyMapFactory::canLoadFile(IZKUSynchronousFile& file) const
{
    return mpLoader != nullptr && mpLoader->canLoadFile(file);
}

IZKPropertyMap* ZKComplexPropertyMapFromPrimitivePropertyMapFactory::convertPrimitiveToComplex(
    IZKPropertyMap* primitive, ZKUResourceName const& name, eAllocBucket bucket) const
{
    // Held before the checks, so that the primitive map is released on the early return as well as
    // after the conversion.
    ZKURefCountedPtr<IZKPropertyMap> const held(primitive);
    if (mpKeyMapper == nullptr || !held)
    {
        return nullptr;
    }
    // The converter is a temporary that lives just for this call, and held keeps the primitive map
    // alive until create has returned.
    return ZKPropertyMapFromPrimitiveFactory(*mpKeyMapper, mResources, mErrors).create(*held, name, bucket);
}
