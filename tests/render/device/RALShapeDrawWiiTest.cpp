#include "render/device/RALShapeDrawWii.h"

#include "CountingGraphicsMemory.h"
#include "core/math/ZKUColor.h"
#include "core/math/ZKUMatrix.h"
#include "core/math/ZKUTransform.h"
#include "core/message/ZKUBoolMessage.h"
#include "core/message/ZKUListener.h"
#include "render/StartedRendererTest.h"
#include "render/TwoLinePrinter.h"
#include "render/ZKRDevText.h"
#include "render/ZKRDevTextMessage.h"
#include "render/ZKRMsg.h"
#include "render/ZKRShapeBucket.h"
#include "render/device/RALDevTextWii.h"
#include "render/device/RALDeviceWii.h"
#include "support/GoldenImage.h"

#include "console/GXState.h"
#include "console/MTX.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace
{
class RALShapeDrawWiiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VIStandInSetHeadless(true);
        GXStandInReset();
    }

    // Declared before the device, which is given its address, so the memory is destroyed after the
    // device.
    CountingGraphicsMemory mMemory{3};
    RALDeviceWii mDevice{nullptr, &mMemory};
};

TEST_F(RALShapeDrawWiiTest, AnUnwrappedLineChangesOnlyItsVertexLayout)
{
    std::unique_ptr<IRALShapeDraw> const shapes(mDevice.createShapeDraw());
    // Gives the device its usual state first, so that the snapshot below differs from the later
    // one only by what the line itself changes.
    mDevice.resetDeviceStates();
    GXStandInSetRecording(true);
    GXState before;
    // Copied with memcpy because the two snapshots are compared with memcmp later, and this
    // carries over padding bytes as well as fields.
    std::memcpy(&before, &GXStandInGetState(), sizeof before);
    shapes->drawLine(ZKUVector3{1, 2, 3}, ZKUVector3{4, 5, 6}, ZKUColor::kRed, ZKUColor::kBlue, false);
    GXState after;
    std::memcpy(&after, &GXStandInGetState(), sizeof after);

    EXPECT_EQ(after.vtxDesc[GX_VA_POS], GX_DIRECT);
    EXPECT_EQ(after.vtxDesc[GX_VA_CLR0], GX_DIRECT);
    // Puts back the changes a line is allowed to make: two vertex descriptors and vertex format 1.
    // After that the snapshots must match byte for byte, so any other state left behind by
    // drawLine fails the test.
    after.vtxDesc[GX_VA_POS] = before.vtxDesc[GX_VA_POS];
    after.vtxDesc[GX_VA_CLR0] = before.vtxDesc[GX_VA_CLR0];
    std::memcpy(after.vtxFmt[GX_VTXFMT1], before.vtxFmt[GX_VTXFMT1], sizeof after.vtxFmt[GX_VTXFMT1]);
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    auto const& record = GXStandInGetRecord();
    ASSERT_EQ(record.size(), 1u);
    EXPECT_EQ(record[0].primitive, GX_LINES);
    EXPECT_EQ(record[0].fmt, GX_VTXFMT1);
    ASSERT_EQ(record[0].vertices.size(), 2u);
    EXPECT_EQ(record[0].vertices[1].pos[2], 6.0f);
    EXPECT_EQ(record[0].vertices[0].color[0].r, 255);
    EXPECT_EQ(record[0].vertices[1].color[0].b, 255);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(RALShapeDrawWiiTest, AnEmptyStringDrawsNothingAndEveryCharacterIsOneQuad)
{
    RALDevTextWii text;
    EXPECT_FALSE(text.isValid());
    ASSERT_TRUE(text.init("Arial", 20, 0));
    EXPECT_TRUE(text.isValid());
    GXStandInSetRecording(true);
    text.begin();
    // An empty string counts as success but must not open a primitive. That also leaves the record
    // empty, so the quads counted below belong to the next string alone.
    EXPECT_TRUE(text.addString("", ZKUColor::kRed, 30, 20));
    EXPECT_TRUE(GXStandInGetRecord().empty());
    EXPECT_TRUE(text.addString("AB", ZKUColor::kRed, 30, 20));
    unsigned int quads = 0;
    for (GXRecordEntry const& entry : GXStandInGetRecord())
    {
        // Entries of other kinds may be in the record, so the kind is checked before the primitive
        // is compared.
        quads += entry.kind == GXRecordEntry::kPrimitive && entry.primitive == GX_QUADS ? 1 : 0;
    }
    EXPECT_EQ(quads, 2u);
    EXPECT_TRUE(text.addString("BELOW", ZKUColor::kRed, 30, 600));
    EXPECT_EQ(GXStandInErrorCount(), 0u) << "the stand-in clips what falls off the screen";
    text.end();
    text.shutdown();
    EXPECT_FALSE(text.isValid());
}

// Adds a second renderer, on the console device, to the bus, ids and clock that the base fixture
// provides.
class DebugPictureTest : public StartedRendererTest
{
protected:
    DebugPictureTest()
    {
        VIStandInSetHeadless(true);
        GXStandInReset();
        mpConsole = new RALDeviceWii(nullptr, &mMemory);
        mConsoleRenderer.emplace(mBus, mpConsole, mIds, mTime);
    }

    CountingGraphicsMemory mMemory{3};
    RALDeviceWii* mpConsole;
    std::optional<ZKRRenderer> mConsoleRenderer;
};

TEST_F(DebugPictureTest, ALineASphereAndDeveloperTextOverTheClearedFrame)
{
    ZKRRenderer& renderer = *mConsoleRenderer;
    RALSetupInfo setup;
    ASSERT_EQ(renderer.init(nullptr, setup, true), kRALResultOK);
    TwoLinePrinter printer(mBus);
    mBus.dispatchMessage(ZKUBoolMessage(ZKRMsg::DisplayDevText, true));
    renderer.getShapeBucket().addLine(
        {ZKULineSegment(ZKUVector3{-3, -2, -5}, ZKUVector3{6, 4, 0}), ZKUColor::kYellow});
    renderer.getShapeBucket().addSphere({ZKUVector3{1, 0, -5}, 1.0f, ZKUColor::kCyan, false});

    Mtx44 ortho;
    // The arguments are top, bottom, left, right, near and far. Eight units across the 640 pixels
    // make 80 pixels per unit, so the sphere of radius 1 is about 160 pixels wide. The line ends
    // at x = 6, past the right edge at 4, so it runs out of the picture.
    C_MTXOrtho(ortho, 3.0f, -3.0f, -4.0f, 4.0f, 0.1f, 100.0f);
    // The first frame's copy clears the frame buffer to the clear colour, under the second.
    for (int frame = 0; frame < 2; ++frame)
    {
        ASSERT_TRUE(renderer.beginFrame());
        renderer.clearBuffers(true, true, false, ZKUColor{0.2f, 0.2f, 0.4f, 1.0f}, 1.0f, 0);
        for (int pass = 0; pass < mpConsole->beginMainPasses(); ++pass)
        {
            // The transforms and both debug draws are issued again inside each main pass, so that
            // every pass draws the complete scene.
            mpConsole->beginMainPass(pass);
            // Hands the console's 4 by 4 matrix over element by element, row by row.
            renderer.setProj(ZKUTransform(ZKUMatrix(ortho[0][0], ortho[0][1], ortho[0][2], ortho[0][3],
                                                    ortho[1][0], ortho[1][1], ortho[1][2], ortho[1][3],
                                                    ortho[2][0], ortho[2][1], ortho[2][2], ortho[2][3],
                                                    ortho[3][0], ortho[3][1], ortho[3][2], ortho[3][3])));
            renderer.setView(ZKUTransform::identity(), ZKUVector3{});
            renderer.setWorld(ZKUTransform::identity());
            EXPECT_TRUE(renderer.debugDraw());
            EXPECT_TRUE(renderer.renderDevText());
            mpConsole->endMainPass();
        }
        mpConsole->endMainPasses();
        ASSERT_TRUE(renderer.endFrame(true));
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);

    u32 width = 0;
    u32 height = 0;
    u8 const* shown = VIStandInShownFrame(&width, &height);
    ASSERT_EQ(width, 640u);
    // The shown frame has 3 bytes per pixel, which gives the length of the copy.
    GoldenPicture const picture{width, height, std::vector<std::uint8_t>(shown, shown + width * height * 3)};
    EXPECT_TRUE(matchesGolden("ral_debug_shapes_and_text", picture, 6, 200));
}
} // namespace
