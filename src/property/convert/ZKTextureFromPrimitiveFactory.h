#pragma once
#include "property/convert/IZKPropertyValueFromPrimitiveFactory.h"

class IZKUResourceManager;

// From the wide texture name: the texture loaded through the resource manager. The value is made
// even when the texture cannot be loaded; it then holds null.
class ZKTextureFromPrimitiveFactory final : public IZKPropertyValueFromPrimitiveFactory
{
public:
    explicit ZKTextureFromPrimitiveFactory(IZKUResourceManager const& resources) : mResources(resources) {}

    ZKPropertyValue* create(eAllocBucket bucket, ZKPropertyValue const& value) const override;

private:
    IZKUResourceManager const& mResources;
};
