#include "console/GXState.h"
#include "console/OS.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
class GXTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GXInit(nullptr, 0);
        GXStandInSetRecording(true);
    }
    void TearDown() override { GXStandInSetRecording(false); }

    // Position and colour 0 by 16-bit index into host-order arrays.
    void declareIndexedLayout()
    {
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
        GXSetVtxDesc(GX_VA_CLR0, GX_INDEX16);
        GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
        GXSetArray(GX_VA_POS, positions, sizeof(f32[3]));
        GXSetArray(GX_VA_CLR0, colors, 4);
    }

    void drawIndexedTriangle()
    {
        GXBegin(GX_TRIANGLES, GX_VTXFMT3, 3);
        // The order 2, 0, 1 differs from the array order, so a recorder that ignored the indices
        // and copied the arrays straight through would fail the vertex checks.
        for (u16 index : {u16{2}, u16{0}, u16{1}})
        {
            GXPosition1x16(index);
            GXColor1x16(index);
        }
        GXEnd();
    }

    // Members rather than locals of the layout helper, because GXSetArray is handed only their
    // address and the draws come after that helper has returned.
    f32 positions[3][3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    u8 colors[3][4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 128}};
};

TEST_F(GXTest, RecordsIndexedTrianglesResolvedWithTheirLayoutAndPipeline)
{
    declareIndexedLayout();
    GXSetNumTevStages(1);
    // GX_PASSCLR is a preset that expands into separate stage inputs; the test recognises it below
    // by the rasterised colour in the fourth colour input.
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_ONE, GX_BL_ONE, GX_LO_CLEAR);
    drawIndexedTriangle();

    std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
    // An assertion that stops the test, since record[0] must not be read from an empty record.
    ASSERT_EQ(record.size(), 1u);
    GXRecordEntry const& entry = record[0];
    EXPECT_EQ(entry.kind, GXRecordEntry::kPrimitive);
    EXPECT_EQ(entry.primitive, GX_TRIANGLES);
    EXPECT_EQ(entry.fmt, GX_VTXFMT3);
    EXPECT_EQ(entry.vtxDesc[GX_VA_POS], GX_INDEX16);
    EXPECT_EQ(entry.vtxDesc[GX_VA_NRM], GX_NONE);
    EXPECT_EQ(entry.attrFmt[GX_VA_CLR0].type, GX_RGBA8);
    ASSERT_EQ(entry.vertices.size(), 3u);
    // Vertex 0 was sent as index 2, so it holds position (0, 1, 0) and the blue colour with alpha
    // 128; vertex 1 is index 0 (red) and vertex 2 is index 1, with x of 1.
    EXPECT_EQ(entry.vertices[0].pos[1], 1.0f);
    EXPECT_EQ(entry.vertices[0].color[0].b, 255);
    EXPECT_EQ(entry.vertices[0].color[0].a, 128);
    EXPECT_EQ(entry.vertices[1].color[0].r, 255);
    EXPECT_EQ(entry.vertices[2].pos[0], 1.0f);
    EXPECT_EQ(entry.pipeline.numTevStages, 1);
    EXPECT_EQ(entry.pipeline.tev[0].colorIn[3], GX_CC_RASC);
    EXPECT_EQ(entry.pipeline.blendSrc, GX_BL_ONE);
    EXPECT_EQ(entry.pipeline.blendDst, GX_BL_ONE);
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}

TEST_F(GXTest, DisplayListReplaysWhatTheDirectCallsDraw)
{
    declareIndexedLayout();
    drawIndexedTriangle();
    // Copied by value, because turning recording on again starts an empty record and a reference
    // would then show the replayed entries instead.
    std::vector<GXRecordEntry> const direct = GXStandInGetRecord();
    GXStandInSetRecording(true);

    alignas(32) u8 list[96];
    GXBeginDisplayList(list, sizeof(list));
    drawIndexedTriangle();
    u32 const size = GXEndDisplayList();
    EXPECT_EQ(size % 32, 0u);
    EXPECT_TRUE(GXStandInGetRecord().empty()); // recording a list draws nothing

    GXCallDisplayList(list, size);
    std::vector<GXRecordEntry> const& replayed = GXStandInGetRecord();
    // The replay gives two entries: the list call itself, then the triangle it draws.
    ASSERT_EQ(replayed.size(), 2u);
    EXPECT_EQ(replayed[0].kind, GXRecordEntry::kDisplayListCall);
    EXPECT_EQ(replayed[0].listSize, size);
    ASSERT_EQ(replayed[1].vertices.size(), direct[0].vertices.size());
    EXPECT_EQ(std::memcmp(replayed[1].vertices.data(), direct[0].vertices.data(),
                          direct[0].vertices.size() * sizeof(GXRecordVertex)),
              0);

    // A list that does not fit gives size 0.
    GXBeginDisplayList(list, 32);
    // Each triangle needs 3 vertices of two 16-bit indices, 12 bytes, so the indices of four take
    // 48 bytes and cannot fit in 32.
    for (int i = 0; i < 4; ++i)
    {
        drawIndexedTriangle();
    }
    EXPECT_EQ(GXEndDisplayList(), 0u);
}

TEST_F(GXTest, CallsAreRecordedInOrder)
{
    declareIndexedLayout();
    GXTexObj texture;
    // 8 by 4 texels of one byte each make 32 bytes; the copy destination below has the same size.
    alignas(32) static u8 texels[32] = {};
    GXInitTexObj(&texture, texels, 8, 4, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    GXLoadTexObj(&texture, GX_TEXMAP2);
    drawIndexedTriangle();
    alignas(32) static u8 copy[32];
    GXSetTexCopySrc(0, 0, 8, 4);
    GXSetTexCopyDst(8, 4, GX_TF_I8, GX_FALSE);
    GXCopyTex(copy, GX_TRUE);

    std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
    // Only the texture load, the draw and the copy make entries; the layout and copy setup calls
    // leave none.
    ASSERT_EQ(record.size(), 3u);
    EXPECT_EQ(record[0].kind, GXRecordEntry::kTextureLoad);
    EXPECT_EQ(record[0].map, GX_TEXMAP2);
    EXPECT_EQ(record[0].texture.image, texels);
    EXPECT_EQ(record[1].kind, GXRecordEntry::kPrimitive);
    EXPECT_EQ(record[2].kind, GXRecordEntry::kTextureCopy);
    EXPECT_EQ(record[2].copyFormat, GX_TF_I8);
    EXPECT_TRUE(record[2].clear);
}

TEST_F(GXTest, WriteGatherPipeFillsMemoryInOrder)
{
    f32 out[4] = {};
    GXWGPipe const* pipe = GXRedirectWriteGatherPipe(out);
    // Every store names the same pipe member, yet each must land in the next float of the buffer.
    for (f32 v : {1.0f, 2.0f, 3.0f, 4.0f})
    {
        pipe->f32 = v;
    }
    GXRestoreWriteGatherPipe();
    EXPECT_EQ(out[0], 1.0f);
    EXPECT_EQ(out[3], 4.0f);
    EXPECT_TRUE(GXStandInGetRecord().empty());
}

TEST_F(GXTest, StateCallsSetTheMirror)
{
    GXSetTevSwapModeTable(GX_TEV_SWAP2, GX_CH_BLUE, GX_CH_GREEN, GX_CH_RED, GX_CH_ALPHA);
    // GX_COLOR0A0 sets the colour and the alpha channel together, so the checks read the light
    // mask from one and the material source from the other.
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT3, GX_DF_CLAMP, GX_AF_NONE);
    GXSetZMode(GX_TRUE, GX_GREATER, GX_FALSE);
    GXSetScissorBoxOffset(0, 226);
    GXState const& state = GXStandInGetState();
    EXPECT_EQ(state.pipeline.swapTable[2][0], GX_CH_BLUE);
    EXPECT_EQ(state.pipeline.chans[GX_ALPHA0].lightMask, GX_LIGHT3);
    EXPECT_EQ(state.pipeline.chans[GX_COLOR0].matSrc, GX_SRC_VTX);
    EXPECT_EQ(state.pipeline.zFunc, GX_GREATER);
    EXPECT_FALSE(state.pipeline.zUpdate);
    EXPECT_EQ(state.scissorOffset[1], 226);
    EXPECT_EQ(GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 1), 64u * 64u * 4u);
    EXPECT_EQ(GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 2), 64u * 64u * 4u + 32u * 32u * 4u);
    // Compressed texels come in 8 by 8 tiles of 32 bytes, so 5 by 3 rounds up to one whole tile.
    EXPECT_EQ(GXGetTexBufferSize(5, 3, GX_TF_CMPR, GX_FALSE, 0), 32u);
}

// Each caller error is skipped or clamped and counted; nothing is drawn from it or read beyond it.
TEST_F(GXTest, CallerErrorsAreCountedNeverACrash)
{
    u8* const arenaEnd = static_cast<u8*>(OSGetMEM2ArenaHi());
    // One position of 12 bytes that ends exactly at the arena's end: index 0 is the last that can
    // be read, and index 1 starts at arenaEnd.
    f32* const lastPosition = reinterpret_cast<f32*>(arenaEnd - sizeof(f32[3]));
    struct Case
    {
        char const* name;
        // A plain function pointer, so the cases capture nothing and get the position as an
        // argument.
        void (*run)(f32* lastPosition);
    };
    Case const cases[] = {
        {"index beyond its array",
         [](f32* last)
         {
             GXClearVtxDesc();
             GXSetVtxDesc(GX_VA_POS, GX_INDEX16);
             GXSetArray(GX_VA_POS, last, sizeof(f32[3]));
             GXBegin(GX_POINTS, GX_VTXFMT0, 1);
             GXPosition1x16(1);
         }},
        {"attribute without array",
         [](f32*)
         {
             GXClearVtxDesc();
             GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
             GXSetArray(GX_VA_POS, nullptr, 12);
             GXBegin(GX_POINTS, GX_VTXFMT0, 1);
             GXPosition1x8(0);
         }},
        {"map without texture",
         [](f32*)
         {
             GXClearVtxDesc();
             GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
             GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP5, GX_COLOR0A0);
             GXBegin(GX_POINTS, GX_VTXFMT0, 1);
             GXPosition3f32(0, 0, 0);
         }},
        {"more than 16 TEV stages", [](f32*) { GXSetNumTevStages(17); }},
        {"more than 8 generators", [](f32*) { GXSetNumTexGens(9); }},
        {"more than 4 indirect stages", [](f32*) { GXSetNumIndStages(5); }},
        {"stage index beyond 15", [](f32*)
         { GXSetTevColorIn(static_cast<GXTevStageID>(16), GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_ONE); }},
        {"non-finite vertex",
         [](f32*)
         {
             GXClearVtxDesc();
             GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
             GXBegin(GX_TRIANGLES, GX_VTXFMT0, 3);
             // One bad coordinate in a triangle whose other two vertices are finite must still
             // count as a single error.
             GXPosition3f32(std::numeric_limits<f32>::quiet_NaN(), 0, 0);
             GXPosition3f32(1, 0, 0);
             GXPosition3f32(0, 1, 0);
         }},
        {"display copy into null", [](f32*) { GXCopyDisp(nullptr, GX_TRUE); }},
        {"texture copy too small",
         [](f32* last)
         {
             GXSetTexCopySrc(0, 0, 64, 64);
             GXSetTexCopyDst(64, 64, GX_TF_RGBA8, GX_FALSE);
             // The copy would write 64 * 64 * 4 = 16384 bytes where 12 remain.
             GXCopyTex(last, GX_FALSE);
         }},
    };
    for (Case const& c : cases)
    {
        GXInit(nullptr, 0);
        GXStandInSetRecording(true);
        c.run(lastPosition);
        // Exactly one, so an error that is missed fails as surely as one counted twice.
        EXPECT_EQ(GXStandInErrorCount(), 1u) << c.name;
        EXPECT_EQ(GXStandInReadPixel(320, 240).r, 0) << c.name;
    }
}
} // namespace
