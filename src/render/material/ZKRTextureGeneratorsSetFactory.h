#pragma once
#include "render/material/ZKRTextureGeneratorFactory.h"

class IRALDevice;
class IZKPropertyVector;
class IZKRTextureGeneratorsSet;
class ZKRTextureGeneratorsSet;

// Builds generator sets from an animal's "TextureGenDescs": one generator per element that holds a
// generator description, with the materials of its "DestinationMaterials".
class ZKRTextureGeneratorsSetFactory : public ZKRTextureGeneratorFactory
{
public:
    ZKRTextureGeneratorsSetFactory(IZKUResourceManager const& resources, IRALDevice& device)
        : ZKRTextureGeneratorFactory(resources), mDevice(device)
    {
    }

    // Elements that give no generator leave no entry, so later generators move down one index.
    ZKRTextureGeneratorsSet* create(IZKPropertyVector const& descriptions) const;
    using ZKRTextureGeneratorFactory::create;
    // Reloads each generator in place when the vector has as many elements as the set has
    // textures; names and materials are not read again.
    void reload(IZKRTextureGeneratorsSet& set, IZKPropertyVector const& descriptions) const;
    using ZKRTextureGeneratorFactory::reload;

private:
    IRALDevice& mDevice;
};
