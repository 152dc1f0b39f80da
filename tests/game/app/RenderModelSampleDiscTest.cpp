// The exhibit's models from the baked disc, loaded as render models (type 12) through the
// program's resource manager, and drawn through a process map into the graphics stand-in.
#include "animation/ZKGSkeleton.h"
#include "animkit/hkaAnimationContainer.h"
#include "animkit/hkaMeshBinding.h"
#include "animkit/hkaSkeleton.h"
#include "console/GX.h"
#include "core/math/ZKDefaultErrorHandler.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUUniqueID.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "logic/AllocationCounter.h"
#include "platform/console/GXDrawing.h"
#include "render/IZKRLightManager.h"
#include "render/ZKRBatchedRenderList.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRLightRigFactory.h"
#include "render/ZKRPerspectiveCamera.h"
#include "render/ZKRProcessMap.h"
#include "render/ZKRRenderProcessList.h"
#include "render/ZKRRenderer.h"
#include "render/device/IRALDevice.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/model/ZKRModelMeshList.h"
#include "render/scene/ZKGHKXResource.h"
#include "render/scene/ZKGModel.h"
#include "render/scene/ZKGModelMeshRigid.h"
#include "render/scene/ZKGModelMeshSkinned.h"
#include "render/scene/ZKRSkinnerProcessList.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
std::string text(ZKUnicodeString const& name)
{
    std::string out;
    for (char16_t const* c = name.c_str(); *c != 0; ++c)
    {
        out += static_cast<char>(*c);
    }
    return out;
}

struct ExpectedMesh
{
    char const* name;
    char const* material;
    bool skinned;
    bool castsShadow;
    int subMaterial;
};

struct ExpectedModel
{
    char16_t const* name;
    std::vector<ExpectedMesh> meshes;
};
} // namespace

// Every exhibit model loads by name as a render model of one mesh per section, with the materials
// of its folder; only the animal's mesh is skinned, and its hidden helper is left out.
TEST(RenderModelSampleDiscTest, EveryExhibitModelLoadsWithItsMeshesAndMaterials)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getRenderer(), nullptr);
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    std::size_t const reportsBefore = start.writer.lines.size();

    ExpectedModel const expected[] = {
        {u"models/exhibit/ground", {{"Ground", "models/exhibit/grass", false, false, 1}}},
        {u"models/exhibit/fence", {{"Fence", "models/exhibit/fence", false, true, 1}}},
        {u"models/exhibit/rocks",
         {{"Rock01", "models/exhibit/rock", false, true, 1},
          {"Rock02", "models/exhibit/rock", false, true, 1},
          {"Rock03", "models/exhibit/rock", false, true, 1}}},
        {u"models/exhibit/water", {{"Water", "models/exhibit/water", false, false, 1}}},
        {u"models/exhibit/sky", {{"Sky", "models/exhibit/sky", false, false, 1}}},
        {u"models/exhibit/exhibit", {}},
        {u"models/animal/animal",
         {{"Animal", "models/animal/coat", true, true, 0}, {"Animal", "models/animal/eyes", true, true, 1}}},
    };
    unsigned int meshes = 0;
    for (ExpectedModel const& model : expected)
    {
        SCOPED_TRACE(text(ZKUnicodeString(model.name)));
        ZKURefCountedPtr<IZKRModel> const loaded = resources.loadTyped<IZKRModel>(
            ZKUResourceName(model.name), true, IZKRModel::getStaticResourceType());
        auto* const list = dynamic_cast<ZKRModelMeshList*>(loaded.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(resources.loadTyped<IZKRModel>(ZKUResourceName(model.name), true,
                                                 IZKRModel::getStaticResourceType()),
                  loaded)
            << "cached";
        ASSERT_EQ(list->getNumMeshes(), model.meshes.size());
        for (unsigned int i = 0; i < list->getNumMeshes(); ++i)
        {
            ExpectedMesh const& e = model.meshes[i];
            auto const* const mesh = dynamic_cast<ZKGModelMeshHavok const*>(list->getMesh(i).get());
            ASSERT_NE(mesh, nullptr);
            EXPECT_EQ(std::string(mesh->getName().getStr().c_str()), e.name);
            ASSERT_NE(mesh->getMaterial(), nullptr);
            EXPECT_EQ(text(mesh->getMaterial()->getResourceName().getStr()), e.material);
            EXPECT_EQ(dynamic_cast<ZKGModelMeshSkinned const*>(mesh) != nullptr, e.skinned);
            EXPECT_EQ(mesh->isPassEnabled(1), e.castsShadow);
            EXPECT_EQ(mesh->getSubMaterialIndex(), e.subMaterial);
            EXPECT_GT(mesh->getNumVertices(), 3u);
            meshes += 1;
        }
    }
    EXPECT_EQ(meshes, 9u);
    EXPECT_EQ(start.writer.lines.size(), reportsBefore) << "nothing reported: " << start.writer.lines.back();

    // The animal's skin binds its 22 bones.
    ZKURefCountedConstPtr<ZKGHKXResource> const animal = resources.loadTypedConst<ZKGHKXResource>(
        ZKUResourceName(u"models/animal/animal"), true, ZKGHKXResource::getStaticResourceType());
    ASSERT_TRUE(animal);
    hkaAnimationContainer const* const container = animal->getAnimContainer();
    ASSERT_NE(container, nullptr);
    ASSERT_EQ(container->m_numSkins, 2) << "the animal's skin and the hidden helper's";
    EXPECT_EQ(container->m_skins[0]->m_skeleton->m_numBones, 22);
    EXPECT_EQ(container->m_skins[0]->m_numBoneFromSkinMeshTransforms, 22);
}

namespace
{
// The ground, the rocks and the animal in its bind pose drawn through the scene slot of a process
// map, the animal also through the skinning slot: the ground seen from above, the rocks' and the
// animal's outer faces (back faces culled). Lit by the default light rig's clone (the exhibit's)
// pushed on the program's light manager when `lit`, else by the effects' ambient only.
void drawTheExhibitsModels(char const* golden, bool lit)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKRRenderer& renderer = *services.getRenderer();
    IRALDevice& device = *renderer.getRALDevice();
    IZKUResourceManager& resources = services.getResourceSystem().getResourceManager();
    auto load = [&](char16_t const* name) {
        return resources.loadTyped<IZKRModel>(ZKUResourceName(name), true,
                                              IZKRModel::getStaticResourceType());
    };
    ZKURefCountedPtr<IZKRModel> const ground = load(u"models/exhibit/ground");
    ZKURefCountedPtr<IZKRModel> const rocks = load(u"models/exhibit/rocks");
    ZKURefCountedPtr<IZKRModel> const animal = load(u"models/animal/animal");
    ASSERT_TRUE(ground && rocks && animal);

    // The entity side of the animal: its model's skeleton with one controller in the bind pose.
    ZKURefCountedConstPtr<ZKGHKXResource> const animalFile = resources.loadTypedConst<ZKGHKXResource>(
        ZKUResourceName(u"models/animal/animal"), true, ZKGHKXResource::getStaticResourceType());
    hkaAnimationContainer const& container = *animalFile->getAnimContainer();
    ZKURefCountedPtr<ZKGModel> const model(
        new ZKGModel(container, container.m_skeletons[0], eControllerType{}));
    ZKGSkeleton skeleton;
    skeleton.getAnimationControllers().push_back(new ZKGAnimationController(model.get()));

    ZKRPerspectiveCamera camera;
    camera.setProj(0.5f, 400.0f, 640.0f / 480.0f, 0.8f, 0.0f, 0.0f, true);
    camera.setView(ZKUVector3(0, 10, -22), ZKUVector3(0, 1, 0), ZKUVector3(0, 1, 0), true);
    ZKUUniqueID ids;
    ZKRBatchedRenderList list(ids, services.getMaterialModeManager());
    ZKDefaultErrorHandler errors;
    ZKRRenderProcessList scene(&list, device, &camera, errors);
    ZKRSkinnerProcessList skinner(device);
    ZKRProcessMap map(false, errors);
    map.SetList(0, &scene, true);
    map.SetList(4, &skinner, true);

    GXSetPixelFmt(GX_PF_RGB8_Z24, GX_ZC_LINEAR);
    device.clearBuffers(true, true, true, ZKUColor(0.1f, 0.1f, 0.1f, 1.0f), 1.0f, 0);
    ZKUTransform animalPlace;
    animalPlace.setTranslation(ZKUVector3(0, 0, -10));
    ground->collectGeometry(1, map, ZKUTransform::identity(), nullptr);
    rocks->collectGeometry(1, map, ZKUTransform::identity(), nullptr);
    animal->collectGeometry(1, map, animalPlace, &skeleton);
    ASSERT_EQ(skinner.getMeshes().size(), 2u) << "the animal's two sections";
    IZKRLightManager& lights = *renderer.getLightMgr();
    if (lit)
    {
        // The exhibit backdrop's clone of the default rig.
        ASSERT_TRUE(loadSampleExhibitSetting(services));
        ZKRLightRig* const rig = services.getSettingManager().getLightRig();
        ASSERT_NE(rig, nullptr);
        ASSERT_TRUE(lights.pushLightContext(rig));
        // The exhibit's stage view took the renderer's view as it became current: this one's again.
        camera.syncProj();
        camera.syncView();
    }
    map[0].list->Process();
    if (lit)
    {
        lights.popLightContext();
    }

    GoldenPicture const picture = gxtest::grab(0, 0, 640, 456);
    EXPECT_TRUE(matchesGolden(golden, picture, 4, 200));
    for (ZKGModelMeshSkinned const* skinned : skinner.getMeshes())
    {
        EXPECT_EQ(skinned->getLastPreparedFrame(), 1) << "skinned when drawn";
    }

    // The next frame skins the animal again without taking any memory.
    list.reset();
    skinner.Reset();
    AllocationCounter const counter;
    animal->collectGeometry(2, map, animalPlace, &skeleton);
    for (ZKGModelMeshSkinned* skinned : skinner.getMeshes())
    {
        EXPECT_TRUE(skinned->prepare(device));
        EXPECT_EQ(skinned->getLastPreparedFrame(), 2);
    }
    EXPECT_EQ(counter.allocations(), 0u);
    list.reset();
    skinner.Reset();
}
} // namespace

TEST(RenderModelSampleDiscTest, TheExhibitsModelsDrawnThroughAProcessMap)
{
    drawTheExhibitsModels("exhibit_models", false);
}

TEST(RenderModelSampleDiscTest, TheExhibitsModelsLitByTheDefaultRig)
{
    drawTheExhibitsModels("exhibit_models_lit", true);
}
