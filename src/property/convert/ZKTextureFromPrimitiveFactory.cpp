/*
 * Loads the texture named by a wide string through the resource manager and wraps the resulting
 * pointer in a value.
 */
#include "property/convert/ZKTextureFromPrimitiveFactory.h"

#include "property/convert/ZKPayload.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKUResourceManager.h"

ZKPropertyValue* ZKTextureFromPrimitiveFactory::create(eAllocBucket bucket,
                                                       ZKPropertyValue const& value) const
{
    ZKUnicodeString const* const name = getPayload<ZKUnicodeString>(value);
    if (name == nullptr)
    {
        return nullptr;
    }
    // The load result is not tested, so null from this method means the value held no wide text,
    // not that loading failed.
    return ZKPropertyValueFactory::private_create_calledFromMacro(
        bucket, mResources.loadTyped<IZKRTexture>(ZKUResourceName(*name), true,
                                                  IZKRTexture::getStaticResourceType()));
}
