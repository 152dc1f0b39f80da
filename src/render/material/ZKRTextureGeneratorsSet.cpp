/*
 * Keeps generators together with the names of the materials that use their textures, both reached
 * by the same index. Generating a texture looks up the generator, makes a destination of a
 * suitable size if the caller has none, and runs the generator into it.
 */
#include "render/material/ZKRTextureGeneratorsSet.h"

#include "render/material/IZKRTextureGenerator.h"
#include "render/material/ZKRTexture.h"

namespace
{
// The hardware's largest texture side.
constexpr int kMaxSide = 1024;
constexpr int kDefaultSide = 256;
} // namespace

ZKRTextureGeneratorsSet::ZKRTextureGeneratorsSet(IRALDevice& device) : mDevice(device), mFactory(device) {}

ZKRTextureGeneratorsSet::~ZKRTextureGeneratorsSet()
{
    for (TexGenEntry& entry : mEntries)
    {
        delete entry.generator;
    }
}

IZKRTextureGeneratorsSet::MaterialList&
ZKRTextureGeneratorsSet::addTextureGenerator(IZKRTextureGenerator* generator)
{
    mEntries.push_back(TexGenEntry{generator, MaterialList()});
    // The list lives inside a vector element, so the reference holds only until the next generator
    // is added.
    return mEntries.back().materials;
}

IZKRTextureGenerator* ZKRTextureGeneratorsSet::getGenerator(unsigned long index) const
{
    return index < mEntries.size() ? mEntries[index].generator : nullptr;
}

IZKRTextureGeneratorsSet::MaterialList const&
ZKRTextureGeneratorsSet::getDestinationMaterials(unsigned long index) const
{
    // The function returns a reference, so an index beyond the set needs an empty list that
    // outlives the call.
    static MaterialList const sNone;
    return index < mEntries.size() ? mEntries[index].materials : sNone;
}

ZKURefCountedPtr<ZKRTexture> ZKRTextureGeneratorsSet::createTexture(unsigned long index) const
{
    IZKRTextureGenerator const* const generator = getGenerator(index);
    if (generator == nullptr)
    {
        return nullptr;
    }
    int width = 0, height = 0;
    generator->getDestinationTextureSize(width, height);
    // A generator with only colour fills reports 0 x 0 and gets 256 x 256.
    width = width > 0 ? width : kDefaultSide;
    height = height > 0 ? height : kDefaultSide;
    if (width > kMaxSide || height > kMaxSide)
    {
        return nullptr;
    }
    ZKURefCountedPtr<IZKRTexture> const made =
        mFactory.create(static_cast<unsigned int>(width), static_cast<unsigned int>(height), 0,
                        kRALSurfaceFormat_RGBA8, false, false);
    // The local pointer keeps the texture alive until the returned one has taken its own
    // reference.
    return dynamic_cast<ZKRTexture*>(made.get());
}

bool ZKRTextureGeneratorsSet::generateTexture(unsigned long index, ZKURefCountedPtr<ZKRTexture>& texture)
{
    IZKRTextureGenerator* const generator = getGenerator(index);
    if (generator == nullptr)
    {
        return false;
    }
    if (!texture)
    {
        // Stored in the caller's pointer, so a new texture stays there even if generation then
        // fails, and a later call reuses it.
        texture = createTexture(index);
    }
    return texture && generator->generate(*texture, index, mDevice);
}
