/*
 * Tests the shadow system and the water occlusion callback with only a callback manager, no
 * started renderer. One test builds a shadow system where shadow maps are unavailable and looks
 * for what it left behind. The other applies the global callback group to fake materials by hand
 * and counts or reads what was written.
 */
#include "game/app/render/QXShadowSystem.h"
#include "game/setting/QXWaterOcclusionMaterialCallback.h"

#include "core/math/ZKUColor.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/ZKUMessageManager.h"
#include "render/ZKRGlobalCallbackManager.h"
#include "render/material/FakeMaterial.h"
#include "render/material/ZKRMaterialModeManager.h"
#include "support/NullResourceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
TEST(QXShadowSystemTest, WithoutShadowMapsThereIsNoManager)
{
    // No renderer has started, so the device cannot be asked for shadow maps.
    ZKUMessageManager bus;
    NullResourceManager resources;
    ZKUUniqueID ids;
    ZKRMaterialModeManager modes;
    ZKRGlobalCallbackManager callbacks(bus);
    QXShadowSystem shadows(bus, resources, ids, modes, callbacks);
    EXPECT_EQ(shadows.getShadowManager(), nullptr);
    // Without a manager the system must not leave a per-mesh callback registered either.
    EXPECT_TRUE(callbacks.getGlobalPerMeshCallbacks().getCallbacks().empty());
}

TEST(QXWaterOcclusionMaterialCallbackTest, TheColourReachesMaterialsThatAskWhileEnabled)
{
    ZKUMessageManager bus;
    ZKUUniqueID ids;
    ZKRGlobalCallbackManager callbacks(bus);
    FakeMaterial water;
    water.addParam("WaterOcclusionColor", 16, true);
    // Has no WaterOcclusionColor parameter, so it must stay unwritten even while the callback is
    // enabled.
    FakeMaterial plain;
    {
        QXWaterOcclusionMaterialCallback occlusion(ids, callbacks);
        ASSERT_TRUE(callbacks.getGlobalCallbacks().contains(&occlusion));
        water.applyCallbackToMaterial(callbacks.getGlobalCallbacks(), nullptr);
        EXPECT_EQ(water.writes, 0) << "not enabled yet";

        // Enabling alone is enough for the next application to write a colour, because the
        // callback starts with white and needs no earlier setOcclusionColor.
        occlusion.setOcclusionEnabledState(true);
        water.applyCallbackToMaterial(callbacks.getGlobalCallbacks(), nullptr);
        EXPECT_EQ(water.floats("WaterOcclusionColor"), (std::vector<float>{1, 1, 1, 1})) << "white at start";
        occlusion.setOcclusionColor(ZKUColor(0.1f, 0.2f, 0.3f, 1.0f));
        water.applyCallbackToMaterial(callbacks.getGlobalCallbacks(), nullptr);
        EXPECT_EQ(water.floats("WaterOcclusionColor"), (std::vector<float>{0.1f, 0.2f, 0.3f, 1.0f}));
        plain.applyCallbackToMaterial(callbacks.getGlobalCallbacks(), nullptr);
        EXPECT_EQ(plain.writes, 0);
    }
    EXPECT_TRUE(callbacks.getGlobalCallbacks().getCallbacks().empty()) << "gone with its death";
}
} // namespace
