#pragma once
#include "render/device/eFXQuality.h"

class IRALDevice;
class IZKUResourceManager;

// Registers the material side's resource types with the resource manager, which owns the loaders
// and factories from then on: effects (".xml", read at one quality on the device) and material
// translators (".trn"). Materials come with their file loader.
class ZKRMaterialResourceInitializer
{
public:
    void initializeResourceLoaders(IZKUResourceManager& resources, IRALDevice& device,
                                   eFXQuality quality) const;
};
