#pragma once
#include "render/material/ZKRTextureGenOpFactory.h"

class IZKPropertyMap;
class IZKUResourceManager;
class ZKRTextureGenerator;

// Builds texture generators from their descriptions: "Name" and the operations of "TextureGenOps".
class ZKRTextureGeneratorFactory
{
public:
    explicit ZKRTextureGeneratorFactory(IZKUResourceManager const& resources) : mOpFactory(resources) {}
    virtual ~ZKRTextureGeneratorFactory() = default;

    // Null without a "TextureGenOps" vector; operations that cannot be built are left out.
    virtual ZKRTextureGenerator* create(IZKPropertyMap const& description) const;
    // Reloads each operation in place from the element at its position, when the description has
    // as many operations as the generator; otherwise nothing changes.
    virtual void reload(ZKRTextureGenerator& generator, IZKPropertyMap const& description) const;

private:
    ZKRTextureGenOpFactory mOpFactory;
};
