#include "core/math/ZKUTransform.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALDirectionalLightWii.h"
#include "render/device/RALPointLightWii.h"
#include "render/device/RALSpotLightWii.h"
#include "support/MemoryManagerUse.h"

#include "console/GXState.h"
#include "console/OS.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Global because the report handler is a lambda without captures and cannot reach the fixture.
std::vector<std::string> gReports;

class RALLightWiiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GXStandInReset();
        gReports.clear();
        // The earlier handler is kept so that TearDown() can put it back and later tests do not
        // write to this list.
        mPreviousReport = OSStandInSetReportHandler([](char const* text) { gReports.emplace_back(text); });
    }
    void TearDown() override { OSStandInSetReportHandler(mPreviousReport); }

    static GXLightObj const& hardware(int slot) { return GXStandInGetState().lights[slot]; }
    // Leaves attenuation terms in the hardware slot that a light must not inherit.
    static void leaveLeftovers(int slot)
    {
        // The 7s and 5s fill the two sets of attenuation terms, so a light that fails to set its
        // own would show them.
        GXLightObj junk{{1, 2, 3, 4}, {9, 9, 9}, {0, 1, 0}, {7, 7, 7}, {5, 5, 5}};
        // Light ids are single bits, so slot 3 becomes GX_LIGHT0 << 3.
        GXLoadLightObjImm(&junk, static_cast<GXLightID>(GX_LIGHT0 << slot));
    }
    // The terms 1, 0, 0 mean a constant factor of 1, whatever the angle or the distance.
    static void expectNeutral(float const (&terms)[3], char const* what)
    {
        EXPECT_EQ(terms[0], 1.0f) << what;
        EXPECT_EQ(terms[1], 0.0f) << what;
        EXPECT_EQ(terms[2], 0.0f) << what;
    }
    static ZKUTransform moved(ZKUVector3 const& by)
    {
        ZKUTransform m;
        m.setTranslation(by);
        return m;
    }

    RALDeviceWii mDevice{nullptr};
    OSStandInReportHandler mPreviousReport = nullptr;
};

TEST_F(RALLightWiiTest, ADirectionalLightSitsFarAgainstItsDirectionWithoutAttenuation)
{
    leaveLeftovers(3);
    RALDirectionalLightWii light(ZKUVector3(0, 0, 1));
    light.applyTransformedLight(3, ZKUTransform::identity());
    GXLightObj const& loaded = hardware(3);
    EXPECT_EQ(loaded.pos[0], 0.0f);
    EXPECT_EQ(loaded.pos[1], 0.0f);
    // GX lights have a position, so a directional one is put 1.0e18 away against its direction:
    // (0, 0, 1) gives z = -1.0e18.
    EXPECT_FLOAT_EQ(loaded.pos[2], -1.0e18f);
    expectNeutral(loaded.k, "distance");
    expectNeutral(loaded.a, "angle");
    EXPECT_EQ(loaded.color.r, 255);
}

TEST_F(RALLightWiiTest, APointLightIsMovedByTheWholeMatrixAndKeepsItsDistanceTerms)
{
    leaveLeftovers(0);
    RALPointLightWii light(ZKUVector3(1, 2, 3), 0.5f, 0.25f, 0.125f);
    // The translation counts for a position: (1, 2, 3) moved by (-1, 0, 0) gives (0, 2, 3).
    light.applyTransformedLight(0, moved(ZKUVector3(-1, 0, 0)));
    GXLightObj const& loaded = hardware(0);
    EXPECT_FLOAT_EQ(loaded.pos[0], 0.0f);
    EXPECT_FLOAT_EQ(loaded.pos[1], 2.0f);
    EXPECT_FLOAT_EQ(loaded.pos[2], 3.0f);
    EXPECT_EQ(loaded.k[0], 0.5f);
    EXPECT_EQ(loaded.k[1], 0.25f);
    EXPECT_EQ(loaded.k[2], 0.125f);
    expectNeutral(loaded.a, "angle");
}

TEST_F(RALLightWiiTest, ASpotLightIsFlatForCloseAnglesAndSharpOtherwise)
{
    struct Case
    {
        float inner;
        float cutoff;
        GXSpotFn function;
    };
    // Only the size of the difference between the angles matters, not its sign: 30 and 33 are flat
    // in either order, while 20 and 30, ten apart, are sharp.
    for (Case const& c : {Case{30, 33, GX_SP_FLAT}, Case{33, 30, GX_SP_FLAT}, Case{20, 30, GX_SP_SHARP}})
    {
        SCOPED_TRACE(c.inner);
        leaveLeftovers(1);
        // The coefficients of 9 would turn up in the distance terms if the light used them.
        RALSpotLightWii light(ZKUVector3(0, 4, 0), ZKUVector3(0, -2, 0), 9.0f, 9.0f, 9.0f, c.inner, c.cutoff);
        EXPECT_EQ(light.getSpotFunction(), c.function);
        light.applyTransformedLight(1, moved(ZKUVector3(0, 1, 0)));
        GXLightObj expected;
        // Works out the expected terms from the cutoff and the function alone: the inner angle has
        // a say only in the choice of the function. The rest of this object is never set, so
        // nothing but its angle terms may be compared.
        GXInitLightSpot(&expected, c.cutoff, c.function);
        GXLightObj const& loaded = hardware(1);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FLOAT_EQ(loaded.a[i], expected.a[i]);
        }
        expectNeutral(loaded.k, "distance: the spot light does not use its coefficients");
        EXPECT_FLOAT_EQ(loaded.pos[1], 5.0f);
        // The direction (0, -2, 0) is scaled to length 1, and the translation that lifts the
        // position from 4 to 5 leaves it alone.
        EXPECT_FLOAT_EQ(loaded.dir[1], -1.0f) << "normalised, not moved";
    }
}

TEST_F(RALLightWiiTest, ColoursAreTruncatedToBytesAndOnlyTheDiffuseColourIsUsed)
{
    RALDirectionalLightWii light(ZKUVector3(0, -1, 0));
    // Scaled by 255 and cut off, 0.999 gives 254 (from 254.7) and 0.5 gives 127 (from 127.5);
    // rounding would give 255 and 128.
    light.setDiffuse(ZKUColor(0.999f, 0.5f, 2.0f, -1.0f));
    light.setSpecular(ZKUColor(0, 0, 0, 0));
    // An intensity of 0.1 would bring red down to about 25, so the 254 below shows that it plays
    // no part.
    light.setIntensity(0.1f);
    light.applyTransformedLight(0, ZKUTransform::identity());
    GXColor const colour = hardware(0).color;
    EXPECT_EQ(colour.r, 254);
    EXPECT_EQ(colour.g, 127);
    EXPECT_EQ(colour.b, 255) << "clamped";
    EXPECT_EQ(colour.a, 0) << "clamped";
}

TEST_F(RALLightWiiTest, TheDeviceMakesConsoleLightsThatPlaceThemselvesInItsSlots)
{
    // The create functions return raw pointers that the caller has to delete, hence the
    // unique_ptr.
    std::unique_ptr<RALDirectionalLight> const sun(mDevice.createDirectionalLight(ZKUVector3(0, -1, 0)));
    std::unique_ptr<RALPointLight> const lamp(mDevice.createPointLight(ZKUVector3(1, 2, 3), 1, 0, 0));
    std::unique_ptr<RALSpotLight> const spot(
        mDevice.createSpotLight(ZKUVector3(), ZKUVector3(0, 0, -1), 1, 0, 0, 10, 20));
    ASSERT_TRUE(sun && lamp && spot);
    sun->apply(0, mDevice);
    lamp->apply(5, mDevice);
    spot->apply(7, mDevice);
    // The slot holds the console interface of the light, so the generic pointer has to be cast
    // across to it before the two can be compared.
    EXPECT_EQ(mDevice.getCurrentLight(0), dynamic_cast<IRALLightWii*>(sun.get()));
    EXPECT_EQ(mDevice.getCurrentLight(5), dynamic_cast<IRALLightWii*>(lamp.get()));
    EXPECT_EQ(mDevice.getCurrentLight(7), dynamic_cast<IRALLightWii*>(spot.get()));
    GXLightID mask;
    mDevice.getLightMask(mask);
    EXPECT_EQ(mask, 0u) << "applying switches nothing on";
}

// Slots are bits of an 8-bit mask: a slot beyond them would write past the slots and the mask.
TEST_F(RALLightWiiTest, SlotsBeyondTheEighthAreRefusedWithAReport)
{
    RALDirectionalLightWii light(ZKUVector3(0, -1, 0));
    // Sets one bit beforehand, to show that the refused calls below neither add bits to the mask
    // nor clear this one.
    mDevice.lightEnable(2, true);
    light.apply(8, mDevice);
    mDevice.setCurrentLight(-1, &light);
    mDevice.lightEnable(8, true);
    mDevice.lightEnable(31, true);
    mDevice.lightEnable(40, false);
    GXLightID mask;
    mDevice.getLightMask(mask);
    EXPECT_EQ(mask, 1u << 2);
    // One report for each of the five refused calls, in the order of the calls: slots 8, -1, 8, 31
    // and 40.
    ASSERT_EQ(gReports.size(), 5u);
    EXPECT_NE(gReports[0].find("Light slot 8"), std::string::npos) << gReports[0];
    EXPECT_NE(gReports[4].find("Light slot 40"), std::string::npos) << gReports[4];
    for (unsigned int slot = 0; slot < RALDeviceWii::kNumLightSlots; ++slot)
    {
        EXPECT_EQ(mDevice.getCurrentLight(slot), nullptr);
    }
}

TEST_F(RALLightWiiTest, ALightThatDiesLeavesEverySlotItWasPlacedIn)
{
    auto light = std::make_unique<RALDirectionalLightWii>(ZKUVector3(0, -1, 0));
    light->apply(1, mDevice);
    // A light may sit in several slots at once, so its end has to clear all of them, not just the
    // latest.
    light->apply(4, mDevice);
    mDevice.lightEnable(1, true);
    mDevice.lightEnable(4, true);
    light.reset();
    EXPECT_EQ(mDevice.getCurrentLight(1), nullptr);
    EXPECT_EQ(mDevice.getCurrentLight(4), nullptr);
    // Both slots were switched on before the light died, so the update has to get by without a
    // light in them.
    mDevice.updateLights();
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

// Before each draw every enabled slot's light is built and loaded once, moved into the model space
// of the current world, and nothing is allocated; a cleared mask loads nothing.
TEST_F(RALLightWiiTest, EachDrawLoadsTheEnabledSlotsInModelSpaceWithoutAllocating)
{
    RALPointLightWii near(ZKUVector3(1, 2, 3), 1, 0, 0);
    RALDirectionalLightWii far(ZKUVector3(0, -1, 0));
    RALDirectionalLightWii off(ZKUVector3(1, 0, 0));
    near.apply(0, mDevice);
    far.apply(2, mDevice);
    // Placed but never enabled. If it were loaded, the x position in slot 3 would be far from 0.
    off.apply(3, mDevice);
    mDevice.lightEnable(0, true);
    mDevice.lightEnable(2, true);
    mDevice.setTransformWorld(moved(ZKUVector3(1, 0, 0)));

    auto const memoryBefore = memoryManagerUse();
    u32 const callsBefore = GXStandInStateCallCount();
    mDevice.updateLights();
    // Two enabled lights with five calls each make 10.
    EXPECT_EQ(GXStandInStateCallCount() - callsBefore, 2u * 5u) << "four settings and a load per light";
    EXPECT_EQ(memoryManagerUse(), memoryBefore);
    EXPECT_FLOAT_EQ(hardware(0).pos[0], 0.0f) << "the inverse world moves the light by -1";
    // The direction (0, -1, 0) puts the light at y = 1.0e18; the translation of the world does not
    // matter to it.
    EXPECT_FLOAT_EQ(hardware(2).pos[1], 1.0e18f);
    EXPECT_EQ(hardware(3).pos[0], 0.0f) << "slot 3 is not enabled";

    mDevice.clearActiveLights();
    u32 const callsCleared = GXStandInStateCallCount();
    mDevice.updateLights();
    EXPECT_EQ(GXStandInStateCallCount(), callsCleared);
}
} // namespace
