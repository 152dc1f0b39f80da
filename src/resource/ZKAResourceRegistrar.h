#pragma once
#include "resource/IZKResourceRegistrar.h"

// The engine's own resource types: xml, raw and property maps (".pmp",
// ".dsc"). While they are registered, messages sent from files load through the same resource
// manager.
class ZKAResourceRegistrar : public IZKResourceRegistrar
{
public:
    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const override;
    void Unregister() const override;
};
