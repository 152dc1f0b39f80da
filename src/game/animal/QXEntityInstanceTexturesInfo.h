#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"
#include "render/material/ZKRTexture.h"

#include <map>
#include <vector>

// The textures generated for one animal instance: every texture in the order its generator stands
// in the generator set, each filed under the names of the materials it is made for, and the one
// that materials without their own texture get.
class QXEntityInstanceTexturesInfo
{
public:
    static constexpr eAllocBucket kAllocBucket = static_cast<eAllocBucket>(41);

    // Appends the texture and files it under each name, replacing what a name held before.
    void addTexture(ZKURefCountedPtr<ZKRTexture> const& texture, std::vector<ZKUResourceName> const& names);
    // index must be below getNumberTextures().
    ZKURefCountedPtr<ZKRTexture> getTexture(unsigned long index) const { return mTextures[index]; }
    unsigned long getNumberTextures() const { return static_cast<unsigned long>(mTextures.size()); }
    unsigned long getDefaultTextureIndex() const { return mDefaultIndex; }
    void setDefaultTextureIndex(unsigned long index) { mDefaultIndex = index; }
    // The texture filed under the material's name (without its ".zkmat"), else the default one;
    // null when the instance has no texture.
    ZKURefCountedPtr<ZKRTexture> findTexture(ZKUResourceName const& materialName) const;

private:
    using Entry = std::pair<ZKUResourceName const, ZKURefCountedPtr<ZKRTexture>>;

    unsigned long mDefaultIndex = 0;
    std::map<ZKUResourceName, ZKURefCountedPtr<ZKRTexture>, std::less<ZKUResourceName>,
             ZKAllocator<Entry, kAllocBucket>>
        mByName;
    std::vector<ZKURefCountedPtr<ZKRTexture>, ZKAllocator<ZKURefCountedPtr<ZKRTexture>, kAllocBucket>>
        mTextures;
};
