// The service layer's shadow system on the baked sample disc: the shadow-map manager sets up on the
// console device with the disc's depth material as the depth mode's material, and in a frame of the
// program's frame renderer the exhibit's casters are drawn into the depth map and its receivers take
// it through the shadow callback.
#include "console/GXState.h"
#include "entity/ZKEntity.h"
#include "entity/render/ZKEntityRendererModel.h"
#include "entity/render/ZKViewRenderer.h"
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/SampleExhibitSetting.h"
#include "game/app/render/IQXAppRenderer.h"
#include "game/app/render/QXShadowSystem.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/QXSettingManager.h"
#include "render/IZKRModel.h"
#include "render/ZKRLightRig.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowCamera.h"
#include "render/ZKRShadowMap.h"
#include "render/ZKRShadowMapMgr.h"
#include "render/device/RALEffectSemantic.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/IZKRMaterialParam.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "render/material/ZKRMaterialParamValue.h"
#include "render/model/ZKRModelMesh.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// The materials an entity draws with, one per mesh (a multi-material's sub-materials in its place).
std::vector<IZKRMaterial*> materialsOf(QXServiceLayer& services, ZKEntity& entity)
{
    std::vector<IZKRMaterial*> out;
    auto* const renderer =
        static_cast<ZKEntityRendererModel*>(services.getViewRenderer().getRendererForEntity(entity));
    IZKRModel const& model = *renderer->getModel();
    for (unsigned int i = 0; i < model.getNumMeshes(); ++i)
    {
        ZKRModelMesh::Materials materials;
        model.getMesh(i)->getMaterials(materials);
        for (ZKURefCountedPtr<IZKRMaterial> const& material : materials)
        {
            out.push_back(material.get());
        }
    }
    return out;
}

std::vector<float> floatsOf(IZKRMaterial const& material, char const* semantic)
{
    IZKRMaterialParam const* const param = material.getParam(RALEffectSemantic(semantic));
    if (param == nullptr)
    {
        return {};
    }
    std::vector<float> values(param->getSize() / sizeof(float));
    ZKRMaterialParamValue read{values.data(), param->getSize()};
    param->getValue(read);
    return values;
}

bool castsShadows(IZKRMaterial const& material)
{
    IZKRMaterialParam const* const param = material.getParam(RALEffectSemantic("ShadowCaster"));
    std::uint32_t casts = 0;
    if (param != nullptr)
    {
        ZKRMaterialParamValue read{&casts, sizeof casts};
        param->getValue(read);
    }
    return casts != 0;
}

TEST(ShadowSampleDiscTest, TheShadowSystemSetsUpWithTheDiscsDepthMaterial)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ASSERT_NE(services.getShadowSystem(), nullptr);
    ZKRShadowMapMgr const* const manager = services.getShadowSystem()->getShadowManager();
    ASSERT_NE(manager, nullptr);
    EXPECT_TRUE(manager->isEnabled());
    EXPECT_EQ(manager->getShadowMap()->getResolution(), 512u);

    ZKRMaterialModeManager& modes = services.getMaterialModeManager();
    IZKRMaterial const* const depth = modes.getDefaultModeMat(modes.getModeHandle("shadowDepthMap"));
    ASSERT_NE(depth, nullptr);
    EXPECT_EQ(depth->getResourceName(), ZKUResourceName(u"materials/shadows_depthmap"));
    ASSERT_NE(depth->getEffect(), nullptr);
    EXPECT_EQ(depth->getEffect()->getResourceName(), ZKUResourceName(u"effects/shadows_depthmap.xml"));
}

// By name: the ground, the fence, the three rocks and the animal's three meshes (coat, eyes, collar) take shadows on
// decon_shadows (the coat on decon_dirt, which adds its dirt), the fence, rocks and animal cast them; the sky and the water do neither. By count,
// in one frame's record of the graphics calls: the depth pass draws the six casters, untextured,
// before the depth is copied into the shadow texture, and the first main pass draws the seven
// receivers with that texture and the ramp loaded. The shadow callback has left its values in the
// receivers' materials.
TEST(ShadowSampleDiscTest, TheExhibitsCastersFillTheDepthMapThatItsReceiversRead)
{
    SampleDiscServices start;
    QXServiceLayer services(start.args, start.writer, start.factoryFactory, start.serviceFactory);
    ZKRShadowMapMgr* const shadows = services.getShadowSystem()->getShadowManager();
    ASSERT_NE(shadows, nullptr);
    ASSERT_TRUE(loadSampleExhibitSetting(services));
    QXSettingManager& view = services.getSettingManager();

    std::map<std::string, int> receivers;
    std::map<std::string, int> casters;
    std::vector<IZKRMaterial*> receiving;
    for (char const* name : {"Sky", "Ground", "Fence", "Rocks", "Water", "Animal", "Penguin", "Monkey"})
    {
        auto* const entity = static_cast<ZKEntity*>(sampleExhibitEntity(services, name));
        ASSERT_NE(entity, nullptr) << name;
        for (IZKRMaterial* material : materialsOf(services, *entity))
        {
            ASSERT_NE(material->getEffect(), nullptr) << name;
            ZKUResourceName const& effect = material->getEffect()->getResourceName();
            if (effect == ZKUResourceName(u"effects/decon_shadows.xml") ||
                effect == ZKUResourceName(u"effects/decon_dirt.xml"))
            {
                ++receivers[name];
                receiving.push_back(material);
            }
            casters[name] += castsShadows(*material) ? 1 : 0;
        }
    }
    EXPECT_EQ(receivers,
              (std::map<std::string, int>{
                  {"Ground", 1}, {"Fence", 1}, {"Rocks", 3}, {"Animal", 3}, {"Penguin", 3}, {"Monkey", 3}}));
    EXPECT_EQ(casters,
              (std::map<std::string, int>{
                  {"Sky", 0}, {"Ground", 0}, {"Fence", 1}, {"Rocks", 3}, {"Water", 0}, {"Animal", 3}, {"Penguin", 3},
                  {"Monkey", 3}}));

    IQXAppRenderer& frames = *services.getAppRenderer();
    auto draw = [&]
    {
        frames.drawApp(true, view.getLightRig(), nullptr, shadows, nullptr, view.getBackdropName(),
                       view.getSetting()->getWater(), false, false);
    };
    skipSampleExhibitActivationFrames(services, draw);
    draw();
    GXStandInSetRecording(true);
    draw();
    std::vector<GXRecordEntry> const record = GXStandInGetRecord();
    GXStandInSetRecording(false);

    int depthDraws = 0;
    int depthLoads = 0;
    int mainDraws = 0;
    int receiverDraws = 0;
    void const* depthTexels = nullptr;
    bool copied = false;
    bool depthLoaded = false;
    for (GXRecordEntry const& entry : record)
    {
        if (entry.kind == GXRecordEntry::kDisplayCopy && copied)
        {
            break;
        }
        if (entry.kind == GXRecordEntry::kTextureCopy && entry.copyFormat == GX_TF_Z16)
        {
            depthTexels = entry.dest;
            copied = true;
        }
        else if (entry.kind == GXRecordEntry::kTextureLoad)
        {
            depthLoads += copied ? 0 : 1;
            depthLoaded = entry.map == GX_TEXMAP2 ? entry.texture.image == depthTexels : depthLoaded;
        }
        else if (entry.kind == GXRecordEntry::kDisplayListCall)
        {
            (copied ? mainDraws : depthDraws) += 1;
            receiverDraws += copied && depthLoaded ? 1 : 0;
            depthLoaded = false;
        }
    }
    EXPECT_TRUE(copied);
    // The fence's boulder is the rocks' three meshes again: all cast, and from where the stage
    // view's opening flight starts (the clock stands still), high above its home, all are in view;
    // the toy ball, the toy box and the tree's trunk and crown cast and receive, and so do the three
    // animals' three meshes each and the three meshes of the items the two build slots got at the
    // first load.
    EXPECT_EQ(depthDraws, 23) << "the casters";
    EXPECT_EQ(depthLoads, 0) << "the depth material is untextured";
    EXPECT_EQ(mainDraws, 26) << "the exhibit's meshes";
    EXPECT_EQ(receiverDraws, 24) << "the receivers";

    float const e = 0.75f / 512.0f;
    for (IZKRMaterial const* material : receiving)
    {
        std::string const name(
            std::filesystem::path(std::u16string(material->getResourceName().getStr().c_str())).string());
        SCOPED_TRACE(name);
        EXPECT_EQ(material->getTexture(1), shadows->getShadowRampMap());
        EXPECT_EQ(material->getTexture(2), shadows->getShadowMap());
        std::vector<float> const tap = floatsOf(*material, "PCFTransform0");
        ASSERT_EQ(tap.size(), 12u) << "a post matrix of three rows";
        EXPECT_EQ(tap[3], e);
        EXPECT_EQ(tap[7], -e);
        std::vector<float> const shade = floatsOf(*material, "ShadowIntensity");
        EXPECT_EQ(shade, (std::vector<float>{0.45f, 0.45f, 0.5f, 1.0f})) << "the day's shadow colour";
    }
    // The ground lies at the origin: its projection into the map is the shadow camera's own.
    std::vector<float> const uv = floatsOf(*receiving.front(), "WorldToShadowMapUV");
    ASSERT_EQ(uv.size(), 16u);
    ZKUTransform const& toTexture = shadows->getShadowCamera()->getWorldToTexture();
    for (int row = 0; row < 2; ++row)
    {
        for (int column = 0; column < 4; ++column)
        {
            EXPECT_NEAR(uv[static_cast<std::size_t>(4 * row + column)], toTexture(row, column), 1e-5f);
        }
    }
}
} // namespace
