// Quads drawn with the device through the sample disc's effects, compared with golden pictures.
#include "core/file/ZKUMemSeeker.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "core/platform/SALWii.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/IRALLightWii.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALEffectWii.h"
#include "render/device/RALSetupInfo.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/RALTextureWii.h"
#include "support/GoldenImage.h"

#include "console/GXState.h"
#include "console/GXTexels.h"
#include "platform/console/GXDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Copied raw into the vertex buffer, so field order and packing must match texturedLayout: 12 + 12
// + 8 = 32 bytes a vertex.
struct TexturedVertex
{
    float position[3];
    float normal[3];
    float uv[2];
};

ZKRVertexDescription const& texturedLayout()
{
    // Shared between calls and filled on the first one only; without the empty check, a later call
    // would push the same components again.
    static ZKRVertexDescription description;
    if (description.getComponents().empty())
    {
        description.pushComponent(ZKRVertComponentPosition::description());
        description.pushComponent(ZKRVertComponentNormal::description());
        description.pushComponent(ZKRVertComponentTexCoords0::description());
    }
    return description;
}

// A white light up and to the left, a little in front of the quads.
class PointLight : public IRALLightWii
{
public:
    // Ignores the transform and loads a fixed position, which GX takes in view space. Light ids
    // are single bits, so slot 0 gives 1 and slot 1 gives 2.
    void applyTransformedLight(int slot, ZKUTransform const&) override
    {
        GXLightObj light;
        GXInitLightPos(&light, -1.5f, 1.5f, 0.2f);
        GXInitLightColor(&light, {255, 255, 255, 255});
        GXLoadLightObjImm(&light, static_cast<GXLightID>(1u << slot));
    }
};

class RALEffectPictures : public ::testing::Test
{
protected:
    // The SAL instance and a fresh graphics state come before the device. The identity projection
    // lets quads give their corners straight in the -1 to 1 range of the screen.
    void SetUp() override
    {
        SAL::setInstance(&mSal);
        GXStandInReset();
        RALSetupInfo setup;
        setup.antiAliasing = false;
        ASSERT_EQ(mDevice.init(nullptr, setup, false), 0x20000u);
        mDevice.resetDeviceStates();
        mDevice.setTransformProj(ZKUTransform::identity());
        mBuffers = std::make_unique<ZKRBufferManager>(mDevice);
        mDevice.clearBuffers(true, true, true, ZKUColor(0.1f, 0.1f, 0.15f, 1.0f), 1.0f, 0);
        // The true argument clears the embedded frame buffer once it is copied, so drawing starts
        // from an empty picture.
        GXCopyDisp(mDevice.getBackBuffer(), true);
    }
    // mSal is a member and dies with the fixture, so the global pointer to it is dropped first.
    void TearDown() override { SAL::setInstance(nullptr); }

    // Reads the whole file and builds an effect from its text. The parameter check is there to
    // notice an effect that came out empty; it is an EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    std::unique_ptr<RALEffectWii> effect(char const* name)
    {
        std::ifstream in(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/effects/00_Retail/" + name,
                         std::ios::binary);
        std::string const text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto made = std::make_unique<RALEffectWii>(mDevice);
        // The extra byte is the terminating null that c_str guarantees.
        ZKUMemSeeker file(text.c_str(), text.size() + 1);
        made->init(file);
        EXPECT_GT(made->getNumParams(), 0u) << name;
        return made;
    }
    // A 64 x 64 RGBA8 texture of 8 x 8 squares in two colours.
    std::unique_ptr<RALTextureWii> checker(u32 a, u32 b)
    {
        RALTextureInfo info;
        info.width = info.height = 64;
        info.mipCount = 1;
        info.surfaceFormat = kRALSurfaceFormat_RGBA8;
        auto texture = std::make_unique<RALTextureWii>();
        EXPECT_TRUE(texture->init(mDevice, info));
        std::vector<u32> colours(64 * 64);
        for (u32 y = 0; y < 64; ++y)
        {
            for (u32 x = 0; x < 64; ++x)
            {
                // Squares alternate by parity: at (0, 0) the sum is 0 and takes b, at (8, 0) it is
                // 1 and takes a.
                colours[y * 64 + x] = ((x / 8 + y / 8) % 2) != 0 ? a : b;
            }
        }
        unsigned int pitch = 0;
        void* texels = texture->lock(pitch, 0, eRALCubemapFace(0));
        EXPECT_NE(texels, nullptr);
        // GX stores RGBA8 texels in 4 x 4 blocks, so the row-by-row colours have to be rearranged
        // and not simply copied.
        gxEncodeTexels(GX_TF_RGBA8, colours.data(), nullptr, 64, 64, static_cast<u8*>(texels));
        texture->unlock();
        return texture;
    }
    // A quad over the given part of the screen (-1 to 1) facing the viewer, drawn with the effect.
    void draw(RALEffectWii& effect, RALTextureWii& texture, float left, float top, float right, float bottom)
    {
        // Strip order: the first three corners make one triangle and the last three the other,
        // hence a primitive count of 2 for four vertices.
        TexturedVertex const corners[4] = {{{left, top, -0.5f}, {0, 0, 1}, {0, 0}},
                                           {{right, top, -0.5f}, {0, 0, 1}, {1, 0}},
                                           {{left, bottom, -0.5f}, {0, 0, 1}, {0, 1}},
                                           {{right, bottom, -0.5f}, {0, 0, 1}, {1, 1}}};
        // Owned here and freed on return, which comes after effect.end, so the buffer lasts
        // through the passes.
        std::unique_ptr<ZKRStaticVB> vb(mBuffers->createStaticVB(texturedLayout(), 4, false));
        ASSERT_NE(vb, nullptr);
        std::memcpy(vb->lockPrivate(0, 4, kBufferLock_Default), corners, sizeof corners);
        vb->unlock();
        ASSERT_TRUE(vb->bind());
        effect.getTextureInfo(0u)->setTexture(&texture);
        unsigned int const passes = effect.begin();
        for (unsigned int pass = 0; pass < passes; ++pass)
        {
            effect.beginPass(pass);
            mDevice.drawPrim(kRALTriangleStrip, 0, 2);
            effect.endPass();
        }
        effect.end();
    }
    GoldenPicture picture() const { return gxtest::grab(0, 0, 640, 456); }

    // Members are destroyed in reverse order: the buffer manager goes before the device it was
    // made with, and mSal goes last.
    SALWii mSal;
    RALDeviceWii mDevice{nullptr};
    std::unique_ptr<ZKRBufferManager> mBuffers;
};

TEST_F(RALEffectPictures, ATexturedQuadLitByOneDeviceLight)
{
    std::unique_ptr<RALEffectWii> const decon = effect("decon.xml");
    auto const texture = checker(gxPackColor(230, 200, 120, 255), gxPackColor(90, 140, 60, 255));
    PointLight light;
    mDevice.setCurrentLight(0, &light);
    mDevice.lightEnable(0, true);
    mDevice.setGlobalAmbient(ZKUColor(0.15f, 0.15f, 0.15f, 1.0f));
    draw(*decon, *texture, -0.7f, 0.7f, 0.7f, -0.7f);
    EXPECT_TRUE(matchesGolden("ral_effect_lit_quad", picture()));
    // Bit 0 alone, for the one light in slot 0.
    EXPECT_EQ(GXStandInGetState().pipeline.chans[0].lightMask, 1u);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(RALEffectPictures, AWaterQuadBlendedOverTheSky)
{
    std::unique_ptr<RALEffectWii> const sky = effect("sky.xml");
    std::unique_ptr<RALEffectWii> const water = effect("water.xml");
    auto const clouds = checker(gxPackColor(250, 250, 250, 255), gxPackColor(70, 130, 220, 255));
    auto const ripples = checker(gxPackColor(255, 255, 255, 255), gxPackColor(160, 200, 230, 255));
    // The sky goes first, since the water blends with what is already there; the quads overlap in
    // x -0.4 to 0.3 and y -0.3 to 0.4.
    draw(*sky, *clouds, -0.9f, 0.9f, 0.3f, -0.3f);
    draw(*water, *ripples, -0.4f, 0.4f, 0.9f, -0.9f);
    EXPECT_TRUE(matchesGolden("ral_effect_water_over_sky", picture()));
    // This is the state left by the water effect, which was drawn last: it does not write depth.
    EXPECT_FALSE(GXStandInGetState().pipeline.zUpdate);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
