// Loads the bytes as a scene file the way the engine does: through the scene-file resource loader
// over the kit's stream reader, then as a scene (models, cameras, helpers, physics, topology) and
// as a render model (its meshes, their materials looked up in the model's folder, their bounding
// volumes read from the mesh's user channel). Every material named exists.
#include "BytesFile.h"

#include "core/file/ZKUTemplatedResourceFactory.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageManager.h"
#include "render/material/FakeMaterial.h"
#include "render/model/ZKRModelMesh.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/scene/ZKGBoundingVolumesLoader.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGHKXResourceLoader.h"
#include "render/scene/ZKGNullRenderMeshExtractor.h"
#include "render/scene/ZKGRenderModelLoader.h"
#include "render/scene/ZKGSceneCameraList.h"
#include "render/scene/ZKGSceneHelperList.h"
#include "render/scene/ZKGSceneLoader.h"
#include "render/scene/ZKGModel.h"
#include "support/NoMeshModifiers.h"
#include "support/NullResourceManager.h"
#include "support/OfflinePropertyServices.h"
#include "support/RecordingErrorHandler.h"

#include <cstdint>

namespace
{
// Serves the loaded scene file as type 19 and one material under every material name.
class SceneResourceFuzzResources : public NullResourceManager
{
public:
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        if (type == ZKGHKXResource::getStaticResourceType())
        {
            return hkx;
        }
        return type == kResourceTypeMat ? material : nullptr;
    }

    ZKURefCountedConstPtr<IZKUResource> hkx;
    ZKURefCountedConstPtr<IZKUResource> material{new FakeMaterial()};
};

struct SceneResourceFuzzEnvironment
{
    SceneResourceFuzzEnvironment() { IZKUMessageHandler::setMessageManager(&bus); }

    ZKUMessageManager bus;
    RecordingErrorHandler errors;
    SceneResourceFuzzResources resources;
    NullFileSystem files;
    ZKGHKXResourceLoader hkxLoader{errors};
    ZKGBoundingVolumesLoader bounds{errors};
    NoMeshModifiers modifiers;
    ZKGNullRenderMeshExtractor extractor;
    ZKGRenderModelLoader modelLoader{bounds, modifiers, extractor, errors};
};

void useScene(ZKGScene& scene)
{
    for (unsigned int i = 0; i < scene.getNumModels(); ++i)
    {
        scene.getModel(i);
    }
    scene.getCameraList();
    scene.getHelperList();
    scene.getRigidBodyCount();
    scene.getVolume();
    scene.unload();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    static auto* const sEnvironment = new SceneResourceFuzzEnvironment;
    SceneResourceFuzzEnvironment& env = *sEnvironment;
    env.errors.reports.clear();
    ZKUResourceName const name(u"models/fuzz/scene");
    BytesFile file(data, size);
    ZKUTemplatedResourceFactory<ZKGHKXResource> hkxFactory;
    env.resources.hkx = env.hkxLoader.load(name, file, hkxFactory, env.resources, kAllocBucketGeneral);
    if (!env.resources.hkx)
    {
        return 0;
    }
    auto const hkx = ZKURefCountedConstPtr<ZKGHKXResource>(static_cast<ZKGHKXResource const*>(env.resources.hkx.get()));
    if (ZKURefCountedPtr<ZKGScene> const scene = ZKGSceneLoader().loadFromHKX(name, hkx))
    {
        useScene(*scene);
    }
    ZKUTemplatedResourceFactory<IZKRModel> modelFactory;
    ZKURefCountedConstPtr<IZKUResource> const model =
        env.modelLoader.load(name, ZKUnicodeString(), env.files, modelFactory, env.resources, nullptr);
    if (auto const* const meshes = dynamic_cast<ZKRModelMeshList const*>(model.get()))
    {
        for (unsigned int i = 0; i < meshes->getNumMeshes(); ++i)
        {
            meshes->getMesh(i)->getHiddenTypes();
        }
    }
    env.resources.hkx = nullptr;
    return 0;
}
