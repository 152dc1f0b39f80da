#pragma once
#include "core/file/IZKUResource.h"

// A texture as a loadable resource; its resource name is the one it was loaded under, extension
// included.
class IZKRTexture : public IZKUResource
{
public:
    static ZKUResourceType getStaticResourceType() { return kResourceTypeTexture; }
};
