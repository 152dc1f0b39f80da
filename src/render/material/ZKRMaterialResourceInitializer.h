#pragma once
#include "render/device/eFXQuality.h"

class IRALDevice;
class IZKErrorHandler;
class IZKRMaterialModeManager;
class IZKUResourceManager;
class ZKUTimekeeper;
class ZKUpdateablesSet;

// Registers the material side's resource types with the resource manager, which owns the loaders
// and factories from then on: materials (".zkmat", made on the clock and updateables given, their
// mode materials under the mode manager's modes, their faults reported to errors), effects (".xml",
// read at one quality on the device) and material translators (".trn").
class ZKRMaterialResourceInitializer
{
public:
    void initializeResourceLoaders(IZKUResourceManager& resources, IRALDevice& device, eFXQuality quality,
                                   IZKRMaterialModeManager& modes, ZKUTimekeeper const& time,
                                   ZKUpdateablesSet& updateables, IZKErrorHandler& errors) const;
};
