// A device texture first drawn some frames after it was made (the next frame of an animated
// texture) takes nothing from the host heap when it is drawn, and reads only its own levels.
#include "render/device/RALDeviceWii.h"
#include "render/device/RALTextureInfo.h"
#include "render/device/RALTextureWii.h"
#include "support/HostAllocations.h"

#include "platform/console/GXDrawing.h"

#include "console/GXTexels.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
constexpr u32 kGrey = 0xFF808080u;

// A texture of the size, format and levels, its level 0 grey.
std::unique_ptr<RALTextureWii> greyTexture(RALDeviceWii& device, RALTextureInfo const& info, GXTexFmt format)
{
    auto texture = std::make_unique<RALTextureWii>();
    EXPECT_TRUE(texture->init(device, info));
    unsigned int pitch = 0;
    auto* const texels = texture->lock(pitch, 0, kRALCubemapFace_None);
    EXPECT_NE(texels, nullptr);
    std::vector<u32> const colours(static_cast<std::size_t>(info.width) * info.height, kGrey);
    gxEncodeTexels(format, colours.data(), nullptr, info.width, info.height, texels);
    texture->unlock();
    return texture;
}

void drawWith(RALTextureWii const& texture)
{
    texture.setTexture(GX_TEXMAP0);
    gxtest::quad(0, 0, 32, 32, 1, {255, 0, 0, 255});
}

TEST(RALTextureWiiFirstDrawTest, FirstDrawTakesNoHostMemory)
{
    struct Case
    {
        eRALSurfaceFormat surfaceFormat;
        GXTexFmt format;
        unsigned int size;
        unsigned int mipCount;
    } const cases[] = {{kRALSurfaceFormat_RGBA8, GX_TF_RGBA8, 16, 1},
                       {kRALSurfaceFormat_I8, GX_TF_I8, 16, 5},
                       // Fewer levels than the full chain: nothing past the texture's own is read.
                       {kRALSurfaceFormat_I8, GX_TF_I8, 32, 3}};
    RALDeviceWii device{nullptr};
    GXStandInSetRecording(false);
    for (Case const& c : cases)
    {
        SCOPED_TRACE(c.format);
        gxtest::setUpScreen();
        GXSetNumTexGens(1);
        GXSetTexCoordGen(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY);
        GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
        GXSetTevOp(GX_TEVSTAGE0, GX_REPLACE);
        RALTextureInfo info;
        info.width = info.height = c.size;
        info.mipCount = c.mipCount;
        info.surfaceFormat = c.surfaceFormat;
        // The first texture warms up what every draw of its kind shares.
        std::unique_ptr<RALTextureWii> const warm = greyTexture(device, info, c.format);
        drawWith(*warm);
        std::unique_ptr<RALTextureWii> const next = greyTexture(device, info, c.format);
        unsigned long const before = hostAllocations();
        drawWith(*next);
        EXPECT_EQ(hostAllocations() - before, 0u);
        GXColor const drawn = GXStandInReadPixel(16, 16);
        EXPECT_EQ(drawn.r, 0x80);
        EXPECT_EQ(drawn.g, 0x80);
        EXPECT_EQ(GXStandInErrorCount(), 0u);
    }
}
} // namespace
