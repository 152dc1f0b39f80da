#pragma once
#include "game/app/QXInterimMeshTransformModifierFactory.h"
#include "render/scene/ZKGNullRenderMeshExtractor.h"
#include "resource/ZKAResourceRegistrar.h"

class IZKErrorHandler;
class IZKGBoundingVolumesLoader;

// The game's resource types: the engine's first, then those whose loaders need the game's own
// services: animations and character files of the behaviour graphs, scene files and the render
// models made from them. Render models take the bounding-volumes loader, the
// mesh transform modifier factory (interim: it makes none) and the render-mesh extractor (the
// do-nothing one until the water mesh extractor is built).
class QXResourceRegistrar : public IZKResourceRegistrar
{
public:
    // Loaders report the files they cannot read to the error handler.
    explicit QXResourceRegistrar(IZKErrorHandler& errors) : mErrors(errors) {}

    // The service layer makes the loader after the registrar and before the resource system registers
    // the types; without it render models are not registered, with a report.
    void setBoundingVolumesLoader(IZKGBoundingVolumesLoader const& loader) { mpBoundsLoader = &loader; }

    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const override;
    void Unregister() const override;

private:
    ZKAResourceRegistrar mEngineRegistrar;
    IZKErrorHandler& mErrors;
    IZKGBoundingVolumesLoader const* mpBoundsLoader = nullptr;
    // Handed to the render-model loader, which changes them through it.
    mutable QXInterimMeshTransformModifierFactory mModifiers;
    mutable ZKGNullRenderMeshExtractor mExtractor;
};
