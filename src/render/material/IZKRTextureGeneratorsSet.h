#pragma once
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/memory/ZKAllocator.h"

#include <vector>

class IZKRTextureGenerator;
class ZKRTexture;

// One texture generator per texture of an animal, with the materials each texture is for.
class IZKRTextureGeneratorsSet
{
public:
    using MaterialList = std::vector<ZKUResourceName, ZKAllocator<ZKUResourceName, eAllocBucket(50)>>;

    virtual ~IZKRTextureGeneratorsSet() = default;
    virtual unsigned long getNumberTextures() const = 0;
    // Paints texture index; a null texture first receives a new one of the generator's size. False
    // for an index beyond the set, when no texture can be had or the generator fails.
    virtual bool generateTexture(unsigned long index, ZKURefCountedPtr<ZKRTexture>& texture) = 0;
    // Empty for an index beyond the set.
    virtual MaterialList const& getDestinationMaterials(unsigned long index) const = 0;
    // Null for an index beyond the set.
    virtual IZKRTextureGenerator* getTextureGenerator(unsigned long index) = 0;
    virtual IZKRTextureGenerator const* getTextureGenerator(unsigned long index) const = 0;
};
