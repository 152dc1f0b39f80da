// The service layer's shadow system on the baked sample disc: the shadow-map manager sets up on the
// console device with the disc's depth material as the depth mode's material.
#include "game/app/QXServiceLayer.h"
#include "game/app/SampleDiscServices.h"
#include "game/app/render/QXShadowSystem.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRShadowMap.h"
#include "render/ZKRShadowMapMgr.h"
#include "render/material/IZKRMaterial.h"
#include "render/material/ZKREffect.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "resource/IZKAResourceSystem.h"
#include "resource/IZKUResourceManager.h"

#include <gtest/gtest.h>

namespace
{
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
} // namespace
