#pragma once
#include "game/app/QXInterimMeshTransformModifierFactory.h"
#include "resource/ZKAResourceRegistrar.h"

class IZKErrorHandler;
class IZKGBoundingVolumesLoader;
class IZKGRenderMeshExtractor;

// The game's resource types: the engine's first, then those whose loaders need the game's own
// services: animations and character files of the behaviour graphs, scene files and the render
// models made from them. Render models take the bounding-volumes loader, the mesh transform
// modifier factory (interim: it makes none) and the render-mesh extractor, which takes the scenes'
// water meshes out for the settings' water.
class QXResourceRegistrar : public IZKResourceRegistrar
{
public:
    // Loaders report the files they cannot read to the error handler.
    QXResourceRegistrar(IZKErrorHandler& errors, IZKGRenderMeshExtractor& extractor)
        : mErrors(errors), mExtractor(extractor)
    {
    }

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
    IZKGRenderMeshExtractor& mExtractor;
};
