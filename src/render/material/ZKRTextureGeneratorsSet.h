#pragma once
#include "render/material/IZKRTextureGeneratorsSet.h"
#include "render/material/ZKRTextureFactory.h"

class IRALDevice;

// Owns its generators; generated textures are made through a texture factory over the device.
class ZKRTextureGeneratorsSet : public IZKRTextureGeneratorsSet
{
public:
    explicit ZKRTextureGeneratorsSet(IRALDevice& device);
    ~ZKRTextureGeneratorsSet() override;
    ZKRTextureGeneratorsSet(ZKRTextureGeneratorsSet const&) = delete;
    ZKRTextureGeneratorsSet& operator=(ZKRTextureGeneratorsSet const&) = delete;

    unsigned long getNumberTextures() const override { return mEntries.size(); }
    bool generateTexture(unsigned long index, ZKURefCountedPtr<ZKRTexture>& texture) override;
    MaterialList const& getDestinationMaterials(unsigned long index) const override;
    IZKRTextureGenerator* getTextureGenerator(unsigned long index) override { return getGenerator(index); }
    IZKRTextureGenerator const* getTextureGenerator(unsigned long index) const override
    {
        return getGenerator(index);
    }

    // Takes ownership of the generator; the returned list of its materials is the caller's to fill.
    MaterialList& addTextureGenerator(IZKRTextureGenerator* generator);
    // A new procedural 32-bit RGBA texture of the generator's size (256 for a side it leaves open);
    // null for an index beyond the set or a side beyond the largest texture.
    ZKURefCountedPtr<ZKRTexture> createTexture(unsigned long index) const;

private:
    struct TexGenEntry
    {
        IZKRTextureGenerator* generator;
        MaterialList materials;
    };

    IZKRTextureGenerator* getGenerator(unsigned long index) const;

    IRALDevice& mDevice;
    ZKRTextureFactory mFactory;
    std::vector<TexGenEntry, ZKAllocator<TexGenEntry, eAllocBucket(50)>> mEntries;
};
