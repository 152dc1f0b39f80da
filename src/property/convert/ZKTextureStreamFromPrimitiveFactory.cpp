/*
 * Passes the raw bytes held by a value to the binary texture stream loader and returns what it
 * makes.
 */
#include "property/convert/ZKTextureStreamFromPrimitiveFactory.h"

#include "property/convert/ZKPayload.h"
#include "property/value/ZKRawPropertyValue.h"
#include "property/xml/ZKPropertyLoaderBinaryTextureStream.h"

ZKPropertyValue* ZKTextureStreamFromPrimitiveFactory::create(eAllocBucket bucket,
                                                             ZKPropertyValue const& value) const
{
    auto const* const raw = getPayload<ZKURefCountedPtr<ZKRawPropertyValue>>(value);
    if (raw == nullptr || !*raw)
    {
        return nullptr;
    }
    // A loader is built for each call and gets the handle itself, so no texture factory pointer is
    // kept between conversions.
    return ZKPropertyLoaderBinaryTextureStream(mTextures, mSwizzler, mErrors)
        .loadProperty((*raw)->getData(), (*raw)->getLength(), bucket);
}
