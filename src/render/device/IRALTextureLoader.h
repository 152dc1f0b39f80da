#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IRALTexture;
class RALTextureSourceInfo;
struct RALTextureInfo;

// Makes a device texture of a texture file's bytes, which the texture may keep using in place.
class IRALTextureLoader
{
public:
    virtual ~IRALTextureLoader() = default;
    // A new texture owned by the caller, info describing it; null when the bytes hold none.
    virtual IRALTexture* load(ZKURefCountedPtr<RALTextureSourceInfo>& source, RALTextureInfo& info) = 0;
};
