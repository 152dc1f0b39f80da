#pragma once
#include "resource/ZKAResourceRegistrar.h"

class IZKErrorHandler;
class IZKGBoundingVolumesLoader;
class IZKGRenderMeshExtractor;
class IZKMeshTransformModifierFactory;

// The game's resource types: the engine's first, then those whose loaders need the game's own
// services: animations and character files of the behaviour graphs, scene files and the render
// models made from them. Render models take the bounding-volumes loader, the mesh transform
// modifier factory and the render-mesh extractor, which takes the scenes' water meshes out for the
// settings' water.
class QXResourceRegistrar : public IZKResourceRegistrar
{
public:
    // Loaders report the files they cannot read to the error handler.
    QXResourceRegistrar(IZKErrorHandler& errors, IZKGRenderMeshExtractor& extractor)
        : mErrors(errors), mExtractor(extractor)
    {
    }

    // The service layer makes the loader and the modifier factory after the registrar and before the
    // resource system registers the types; without both render models are not registered, with a
    // report.
    void setBoundingVolumesLoader(IZKGBoundingVolumesLoader const& loader) { mpBoundsLoader = &loader; }
    void setMeshTransformModifierFactory(IZKMeshTransformModifierFactory& factory) { mpModifiers = &factory; }

    void Register(IZKUResourceManager& manager, ZKUPropertyMapLoaderMaster& loaderMaster) const override;
    void Unregister() const override;

private:
    ZKAResourceRegistrar mEngineRegistrar;
    IZKErrorHandler& mErrors;
    IZKGBoundingVolumesLoader const* mpBoundsLoader = nullptr;
    IZKMeshTransformModifierFactory* mpModifiers = nullptr;
    IZKGRenderMeshExtractor& mExtractor;
};
