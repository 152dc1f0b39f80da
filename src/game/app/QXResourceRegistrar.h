#pragma once
#include "resource/ZKAResourceRegistrar.h"

class IZKErrorHandler;

// The game's resource types: the engine's first, then those whose loaders need the game's own
// services. Render models, character data and animations are added here when their subsystems and
// the services their loaders take (bounding volumes, mesh transform modifiers, the water mesh
// extractor) are built.
class QXResourceRegistrar : public IZKResourceRegistrar
{
public:
    // Loaders report the files they cannot read to the error handler.
    explicit QXResourceRegistrar(IZKErrorHandler& errors) : mErrors(errors) {}

    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const override;
    void Unregister() const override;

private:
    ZKAResourceRegistrar mEngineRegistrar;
    IZKErrorHandler& mErrors;
};
