#pragma once
#include "resource/IZKResourceRegistrar.h"

// The engine's own resource types: xml, raw and property maps (".pmp", ".dsc").
class ZKAResourceRegistrar : public IZKResourceRegistrar
{
public:
    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const override;
    void Unregister() const override {}
};
