#include "console/GXState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

namespace
{
// Values as the vertex calls write them: their bytes in host order.
template <typename T> std::vector<u8> bytes(std::initializer_list<T> values)
{
    // No byte is swapped, so 0xF81F goes out as 1F F8 on a little-endian host.
    std::vector<u8> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

// A vertex holding only the given values of one attribute.
GXRecordVertex vertexWith(GXAttr attr, std::initializer_list<f32> values)
{
    // Starts from all zeros, so a two-value position such as {1.25, -2} expects 0 for z.
    GXRecordVertex v{};
    // An attribute that is neither position nor normal is taken for a texture coordinate, so only
    // GX_VA_TEX0 to GX_VA_TEX7 may be passed besides those two. GX_VA_NBT would index outside tex,
    // which is why the normal, binormal and tangent case builds its expected vertex with
    // GX_VA_NRM.
    f32* const to = attr == GX_VA_POS ? v.pos : attr == GX_VA_NRM ? v.nrm : v.tex[attr - GX_VA_TEX0];
    std::copy(values.begin(), values.end(), to);
    return v;
}

// The attribute must be GX_VA_CLR0 or GX_VA_CLR1, which become index 0 or 1. The other colour
// stays zero in all four channels, alpha included, as expected of a colour not sent.
GXRecordVertex vertexWithColor(GXAttr attr, GXColor color)
{
    GXRecordVertex v{};
    v.color[attr - GX_VA_CLR0] = color;
    return v;
}

// Compares whole vertices, also the attributes a test never sent, so a value decoded into the
// wrong slot fails too. Floats are compared exactly, which calls for test values that the format
// under test can hold without rounding.
void expectVertex(GXRecordVertex const& actual, GXRecordVertex const& expected, char const* name)
{
    EXPECT_EQ(actual.pnMtxIdx, expected.pnMtxIdx) << name;
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(actual.pos[i], expected.pos[i]) << name << " position " << i;
        EXPECT_EQ(actual.nrm[i], expected.nrm[i]) << name << " normal " << i;
    }
    for (int c = 0; c < 2; ++c)
    {
        // The four channels are compared as bytes in one go. The unary plus in the message turns
        // each u8 into an int, since a stream would print it as a character.
        EXPECT_EQ(std::memcmp(&actual.color[c], &expected.color[c], sizeof(GXColor)), 0)
            << name << " colour " << c << ": " << +actual.color[c].r << " " << +actual.color[c].g << " "
            << +actual.color[c].b << " " << +actual.color[c].a;
    }
    for (u32 t = 0; t < GX_MAX_TEXCOORD; ++t)
    {
        EXPECT_EQ(actual.tex[t][0], expected.tex[t][0]) << name << " texture coordinate " << t;
        EXPECT_EQ(actual.tex[t][1], expected.tex[t][1]) << name << " texture coordinate " << t;
    }
}

// The vertices of the one primitive drawn since the record was turned on; none after an error.
std::vector<GXRecordVertex> recordedVertices()
{
    // An entry count other than one yields an empty vector, so callers must check the size before
    // they index. The vertices are returned as a copy and stay usable when a later draw changes
    // the record.
    std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
    return record.size() == 1 ? record[0].vertices : std::vector<GXRecordVertex>{};
}

// One attribute sent directly in each of its forms: its bytes, their count and what they decode to.
// A vertex holds nothing of an attribute not sent; an unread part of one sent stays 0.
TEST(GXVertexStreamTest, EachAttributeFormatDecodesToItsValue)
{
    struct Case
    {
        char const* name;
        GXAttr attr;
        GXCompCnt count;
        GXCompType type;
        // The number of binary digits after the point: a raw s16 of -48 with 4 fraction bits is
        // -48 / 16 = -3.
        u8 frac;
        std::vector<u8> sent;
        GXRecordVertex expected;
    };
    // A matrix index is no float or colour, so neither helper above can build this vertex.
    GXRecordVertex matrixIndex{};
    matrixIndex.pnMtxIdx = GX_PNMTX3;
    // Narrow colours are widened to the full 0 to 255 range: 0x1234 as RGBA4 has the digits 1, 2,
    // 3 and 4, each times 17, giving 17, 34, 51 and 68. In RGB565, 0xF81F is 31, 0 and 31, which
    // gives 255, 0 and 255. Forms without alpha expect 255 there.
    Case const cases[] = {
        {"position s16, 4 fraction bits", GX_VA_POS, GX_POS_XYZ, GX_S16, 4, bytes<s16>({-48, 16, 8}),
         vertexWith(GX_VA_POS, {-3, 1, 0.5f})},
        {"position u8 xy, 1 fraction bit", GX_VA_POS, GX_POS_XY, GX_U8, 1, bytes<u8>({3, 255}),
         vertexWith(GX_VA_POS, {1.5f, 127.5f, 0})},
        {"position s8", GX_VA_POS, GX_POS_XYZ, GX_S8, 0, bytes<u8>({0xFF, 2, 0x80}),
         vertexWith(GX_VA_POS, {-1, 2, -128})},
        {"position f32 xy", GX_VA_POS, GX_POS_XY, GX_F32, 0, bytes<f32>({1.25f, -2}),
         vertexWith(GX_VA_POS, {1.25f, -2, 0})},
        {"normal s8: 6 fraction bits whatever the format says", GX_VA_NRM, GX_NRM_XYZ, GX_S8, 0,
         bytes<u8>({64, 0xE0, 16}), vertexWith(GX_VA_NRM, {1, -0.5f, 0.25f})},
        {"normal s16: 14 fraction bits", GX_VA_NRM, GX_NRM_XYZ, GX_S16, 3, bytes<s16>({16384, -8192, 4096}),
         vertexWith(GX_VA_NRM, {1, -0.5f, 0.25f})},
        {"normal, binormal and tangent: the normal kept", GX_VA_NBT, GX_NRM_NBT, GX_F32, 0,
         bytes<f32>({0, 1, 0, 1, 0, 0, 0, 0, 1}), vertexWith(GX_VA_NRM, {0, 1, 0})},
        {"colour RGB565", GX_VA_CLR0, GX_CLR_RGB, GX_RGB565, 0, bytes<u16>({0xF81F}),
         vertexWithColor(GX_VA_CLR0, {255, 0, 255, 255})},
        {"colour RGBA4", GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA4, 0, bytes<u16>({0x1234}),
         vertexWithColor(GX_VA_CLR0, {17, 34, 51, 68})},
        {"colour RGB8", GX_VA_CLR0, GX_CLR_RGB, GX_RGB8, 0, bytes<u8>({10, 20, 30}),
         vertexWithColor(GX_VA_CLR0, {10, 20, 30, 255})},
        {"colour RGBX8: the fourth byte is not alpha", GX_VA_CLR0, GX_CLR_RGB, GX_RGBX8, 0,
         bytes<u8>({10, 20, 30, 99}), vertexWithColor(GX_VA_CLR0, {10, 20, 30, 255})},
        // 63, 0, 32 and 1 of 63.
        {"colour RGBA6", GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA6, 0, bytes<u8>({0xFC, 0x08, 0x01}),
         vertexWithColor(GX_VA_CLR0, {255, 0, 130, 4})},
        {"second colour RGBA8", GX_VA_CLR1, GX_CLR_RGBA, GX_RGBA8, 0, bytes<u8>({1, 2, 3, 4}),
         vertexWithColor(GX_VA_CLR1, {1, 2, 3, 4})},
        {"texture coordinate s alone", GX_VA_TEX3, GX_TEX_S, GX_F32, 0, bytes<f32>({0.75f}),
         vertexWith(GX_VA_TEX3, {0.75f, 0})},
        {"texture coordinate s16, 8 fraction bits", GX_VA_TEX0, GX_TEX_ST, GX_S16, 8, bytes<s16>({384, -128}),
         vertexWith(GX_VA_TEX0, {1.5f, -0.5f})},
        {"texture coordinate u16, 15 fraction bits", GX_VA_TEX7, GX_TEX_ST, GX_U16, 15,
         bytes<u16>({32768, 16384}), vertexWith(GX_VA_TEX7, {1, 0.5f})},
        {"matrix index", GX_VA_PNMTXIDX, GX_POS_XYZ, GX_U8, 0, bytes<u8>({GX_PNMTX3}), matrixIndex},
        {"texture matrix index: read past", GX_VA_TEX2MTXIDX, GX_POS_XYZ, GX_U8, 0, bytes<u8>({9}), {}},
    };
    for (Case const& c : cases)
    {
        GXInit(nullptr, 0);
        GXStandInSetRecording(true);
        // With the descriptor emptied, the vertex consists of the case's attribute alone, and the
        // case's bytes are exactly one vertex.
        GXClearVtxDesc();
        GXSetVtxDesc(c.attr, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT5, c.attr, c.count, c.type, c.frac);
        GXBegin(GX_POINTS, GX_VTXFMT5, 1);
        // The bytes go in one at a time whatever the component's width, so an f32 arrives over
        // four writes and the decoder has to put it together from the stream.
        for (u8 b : c.sent)
        {
            GXWGFifo.u8 = b;
        }
        GXEnd();
        std::vector<GXRecordVertex> const vertices = recordedVertices();
        // A fatal check, because the next line reads the first element.
        ASSERT_EQ(vertices.size(), 1u) << c.name;
        expectVertex(vertices[0], c.expected, c.name);
        EXPECT_EQ(GXStandInErrorCount(), 0u) << c.name;
    }
    GXStandInSetRecording(false);
}

// Three vertices of every attribute, decoded alike whatever form they come in: values the narrow
// forms hold exactly.
class GXVertexLayoutTest : public ::testing::Test
{
protected:
    // Positions are multiples of 1/4, normals of 1/64 and the first texture coordinates of 1/256,
    // so the fixed point forms lose nothing: -0.75 is -3 quarters and 2.5 is 640 / 256. The first
    // colour uses only 0 and 255 with full alpha, which RGB565 gives back unchanged. The second
    // colour is sent as RGBA8 throughout and may hold small values.
    static constexpr GXRecordVertex kVertices[3] = {
        {GX_PNMTX1, {0.25f, -1, 2}, {1, 0, 0}, {{255, 0, 255, 255}, {1, 2, 3, 4}}, {{0.5f, 1}, {2, 0.25f}}},
        {GX_PNMTX2, {-8, 3.5f, 0}, {0, -0.5f, 0.25f}, {{0, 255, 0, 255}, {5, 6, 7, 8}}, {{-1, 0}, {0, 3}}},
        {GX_PNMTX0, {1, 1, -0.75f}, {0, 0, -1}, {{255, 255, 255, 255}, {9, 10, 11, 12}}, {{7, 2.5f}, {1, 1}}},
    };

    void SetUp() override
    {
        GXInit(nullptr, 0);
        GXStandInSetRecording(true);
        GXClearVtxDesc();
    }
    // Runs even when a fatal check ends the test body early, so the recording does not stay on for
    // the next test.
    void TearDown() override { GXStandInSetRecording(false); }

    // Sets how the attribute is sent and what its values look like. The format goes into
    // GX_VTXFMT2, the slot drawTriangle names in GXBegin, and the two must stay the same. The
    // default of no fraction bits suits floats, colours and matrix indices.
    void declare(GXAttr attr, GXAttrType type, GXCompCnt count, GXCompType format, u8 frac = 0)
    {
        GXSetVtxDesc(attr, type);
        GXSetVtxAttrFmt(GX_VTXFMT2, attr, count, format, frac);
    }

    // Draws the three vertices as a triangle, each written by the given call.
    template <typename Write> void drawTriangle(Write write)
    {
        // The callback must write just the declared attributes, in GX's fixed order whatever the
        // order of the declare calls: matrix indices, position, normal, colours, texture
        // coordinates. A value too many or too few would shift what follows it in the stream.
        GXBegin(GX_TRIANGLES, GX_VTXFMT2, 3);
        for (int i = 0; i < 3; ++i)
        {
            // The vertex number is passed along for writers that send array indices in place of
            // values.
            write(kVertices[i], i);
        }
        GXEnd();
    }

    void expectTheVertices(char const* name)
    {
        std::vector<GXRecordVertex> const vertices = recordedVertices();
        // Fails with the name given instead of reading past the end when the primitive was dropped
        // or the record holds more than one entry.
        ASSERT_EQ(vertices.size(), 3u) << name;
        for (int i = 0; i < 3; ++i)
        {
            expectVertex(vertices[i], kVertices[i], name);
        }
        EXPECT_EQ(GXStandInErrorCount(), 0u) << name;
    }

    // One array element of every attribute, in an interleaved array holding the vertices in
    // reverse order with room between attributes.
    struct Element
    {
        f32 pos[3];
        // Keeps the normal from following the position directly, so its address has to come from
        // its own array base.
        u8 pad0[4];
        f32 nrm[3];
        GXColor color[2];
        f32 tex[2][2];
    };
    // 12 + 4 + 12 + 8 + 16 = 52 bytes, the same step for all six arrays.
    static constexpr u8 kStride = sizeof(Element);

    // Element i holds vertex 2 - i, so a decoder that ignored the indices and read the array front
    // to back would swap the first and last vertex. The arrays are registered by address, so the
    // caller's elements must outlive the draw.
    void fillReversed(Element (&elements)[3])
    {
        for (int i = 0; i < 3; ++i)
        {
            GXRecordVertex const& v = kVertices[2 - i];
            elements[i] = {{v.pos[0], v.pos[1], v.pos[2]},
                           {},
                           {v.nrm[0], v.nrm[1], v.nrm[2]},
                           {v.color[0], v.color[1]},
                           {{v.tex[0][0], v.tex[0][1]}, {v.tex[1][0], v.tex[1][1]}}};
        }
        // Each base points at its own member of the first element, and index n is read 52 * n
        // bytes further on. The index 2 for the normal therefore reads elements[2].nrm.
        GXSetArray(GX_VA_POS, elements[0].pos, kStride);
        GXSetArray(GX_VA_NRM, elements[0].nrm, kStride);
        GXSetArray(GX_VA_CLR0, &elements[0].color[0], kStride);
        GXSetArray(GX_VA_CLR1, &elements[0].color[1], kStride);
        GXSetArray(GX_VA_TEX0, elements[0].tex[0], kStride);
        GXSetArray(GX_VA_TEX1, elements[0].tex[1], kStride);
    }
};

TEST_F(GXVertexLayoutTest, FloatsAndRGBA8ColoursSentDirectly)
{
    declare(GX_VA_PNMTXIDX, GX_DIRECT, GX_POS_XYZ, GX_U8);
    declare(GX_VA_POS, GX_DIRECT, GX_POS_XYZ, GX_F32);
    declare(GX_VA_NRM, GX_DIRECT, GX_NRM_XYZ, GX_F32);
    declare(GX_VA_CLR0, GX_DIRECT, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_CLR1, GX_DIRECT, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_TEX0, GX_DIRECT, GX_TEX_ST, GX_F32);
    declare(GX_VA_TEX1, GX_DIRECT, GX_TEX_ST, GX_F32);
    drawTriangle(
        [](GXRecordVertex const& v, int)
        {
            GXMatrixIndex1x8(v.pnMtxIdx);
            GXPosition3f32(v.pos[0], v.pos[1], v.pos[2]);
            GXNormal3f32(v.nrm[0], v.nrm[1], v.nrm[2]);
            GXColor const c = v.color[0];
            // The packed form has red in the top byte: {255, 0, 255, 255} becomes 0xFF00FFFF. Red
            // is widened to u32 first because 255 shifted by 24 does not fit an int. The second
            // colour goes out as four bytes, so both ways of writing RGBA8 are covered.
            GXColor1u32(static_cast<u32>(c.r) << 24 | c.g << 16 | c.b << 8 | c.a);
            GXColor4u8(v.color[1].r, v.color[1].g, v.color[1].b, v.color[1].a);
            GXTexCoord2f32(v.tex[0][0], v.tex[0][1]);
            GXTexCoord2f32(v.tex[1][0], v.tex[1][1]);
        });
    expectTheVertices("floats and RGBA8 colours");
}

TEST_F(GXVertexLayoutTest, FixedPointAndPackedColoursSentDirectly)
{
    declare(GX_VA_PNMTXIDX, GX_DIRECT, GX_POS_XYZ, GX_U8);
    // The recorded vertex has no place for this index, but its byte must still be taken from the
    // stream. If it were left there, the position and all after it would be read one byte early.
    declare(GX_VA_TEX1MTXIDX, GX_DIRECT, GX_POS_XYZ, GX_U8);
    declare(GX_VA_POS, GX_DIRECT, GX_POS_XYZ, GX_S16, 2);
    declare(GX_VA_NRM, GX_DIRECT, GX_NRM_XYZ, GX_S8);
    declare(GX_VA_CLR0, GX_DIRECT, GX_CLR_RGB, GX_RGB565);
    declare(GX_VA_CLR1, GX_DIRECT, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_TEX0, GX_DIRECT, GX_TEX_ST, GX_S16, 8);
    declare(GX_VA_TEX1, GX_DIRECT, GX_TEX_ST, GX_F32);
    drawTriangle(
        [](GXRecordVertex const& v, int)
        {
            GXMatrixIndex1x8(v.pnMtxIdx);
            GXMatrixIndex1x8(GX_TEXMTX3);
            // The scale is two to the power of the declared fraction bits, 4 for the position's 2
            // bits and 256 for the texture coordinate's 8. The cast cuts off fractions, but with
            // these vertices the products are whole: -0.75 * 4 = -3.
            auto fixed = [](f32 value, f32 scale) { return static_cast<s16>(value * scale); };
            GXPosition3s16(fixed(v.pos[0], 4), fixed(v.pos[1], 4), fixed(v.pos[2], 4));
            for (f32 n : v.nrm)
            {
                // An s8 normal has 6 fraction bits although declare passed 0, hence 64: -0.5 is
                // sent as -32 and 0.25 as 16.
                GXWGFifo.s8 = static_cast<s8>(n * 64);
            }
            GXColor const c = v.color[0];
            // Keeps the top 5, 6 and 5 bits of red, green and blue, so {255, 0, 255} is sent as
            // 0xF81F. Alpha is not sent, and the decoder has to supply the 255 expected.
            GXWGFifo.u16 = static_cast<u16>((c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
            GXColor4u8(v.color[1].r, v.color[1].g, v.color[1].b, v.color[1].a);
            GXTexCoord2s16(fixed(v.tex[0][0], 256), fixed(v.tex[0][1], 256));
            GXTexCoord2f32(v.tex[1][0], v.tex[1][1]);
        });
    expectTheVertices("fixed point and packed colours");
}

// The index form alternates between attributes.
TEST_F(GXVertexLayoutTest, AttributesFromArraysByIndexDecodeAsSentDirectly)
{
    Element elements[3];
    fillReversed(elements);
    declare(GX_VA_PNMTXIDX, GX_DIRECT, GX_POS_XYZ, GX_U8);
    declare(GX_VA_POS, GX_INDEX16, GX_POS_XYZ, GX_F32);
    declare(GX_VA_NRM, GX_INDEX8, GX_NRM_XYZ, GX_F32);
    declare(GX_VA_CLR0, GX_INDEX16, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_CLR1, GX_INDEX8, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_TEX0, GX_INDEX16, GX_TEX_ST, GX_F32);
    // Sent directly although fillReversed also gave it an array, so the descriptor alone must
    // decide where the values come from.
    declare(GX_VA_TEX1, GX_DIRECT, GX_TEX_ST, GX_F32);
    drawTriangle(
        [](GXRecordVertex const& v, int i)
        {
            // Undoes the reversal: vertex 0 is read from element 2.
            u16 const index = static_cast<u16>(2 - i);
            GXMatrixIndex1x8(v.pnMtxIdx);
            GXPosition1x16(index);
            GXWGFifo.u8 = static_cast<u8>(index);
            GXColor1x16(index);
            GXWGFifo.u8 = static_cast<u8>(index);
            GXTexCoord1x16(index);
            GXTexCoord2f32(v.tex[1][0], v.tex[1][1]);
        });
    expectTheVertices("from arrays");
}

// Every attribute by index, as meshes draw: the vertices take the current matrix, and a value that
// is not finite in an array is counted once and leaves the primitive undrawn.
TEST_F(GXVertexLayoutTest, EveryAttributeFromArraysDecodesAsOneByOne)
{
    Element elements[3];
    fillReversed(elements);
    // No matrix index is declared below, so the vertices have to pick this one up.
    GXSetCurrentMtx(GX_PNMTX2);
    declare(GX_VA_POS, GX_INDEX16, GX_POS_XYZ, GX_F32);
    declare(GX_VA_NRM, GX_INDEX8, GX_NRM_XYZ, GX_F32);
    declare(GX_VA_CLR0, GX_INDEX16, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_CLR1, GX_INDEX8, GX_CLR_RGBA, GX_RGBA8);
    declare(GX_VA_TEX0, GX_INDEX16, GX_TEX_ST, GX_F32);
    declare(GX_VA_TEX1, GX_INDEX8, GX_TEX_ST, GX_F32);
    auto const draw = [this]
    {
        drawTriangle(
            [](GXRecordVertex const&, int i)
            {
                u16 const index = static_cast<u16>(2 - i);
                GXPosition1x16(index);
                GXWGFifo.u8 = static_cast<u8>(index);
                GXColor1x16(index);
                GXWGFifo.u8 = static_cast<u8>(index);
                GXTexCoord1x16(index);
                GXWGFifo.u8 = static_cast<u8>(index);
            });
    };
    draw();
    std::vector<GXRecordVertex> const vertices = recordedVertices();
    ASSERT_EQ(vertices.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        GXRecordVertex expected = kVertices[i];
        // The fixture's own matrices, 1, 2 and 0, were never sent.
        expected.pnMtxIdx = GX_PNMTX2;
        expectVertex(vertices[i], expected, "every attribute from arrays");
    }
    EXPECT_EQ(GXStandInErrorCount(), 0u);

    // Turning the recording on again starts an empty record, so the first triangle is not mistaken
    // for the second.
    GXStandInSetRecording(true);
    // Element 1 belongs to the middle vertex, so one bad component in one vertex has to drop the
    // whole triangle.
    elements[1].nrm[2] = std::numeric_limits<f32>::infinity();
    draw();
    EXPECT_TRUE(GXStandInGetRecord().empty());
    EXPECT_EQ(GXStandInErrorCount(), 1u);
}

// A component type no component has (a colour's) is a caller error: the position is read as the
// bytes its size takes, never as floats reaching past them.
TEST(GXVertexStreamTest, UnknownComponentTypeIsCountedAndReadAsBytes)
{
    GXInit(nullptr, 0);
    GXStandInSetRecording(true);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    // The one fraction bit still applies to the bytes: 2, 4 and 6 decode to 1, 2 and 3. Three
    // bytes complete the vertex, and the error is counted once rather than once a component.
    GXSetVtxAttrFmt(GX_VTXFMT6, GX_VA_POS, GX_POS_XYZ, GX_RGBA8, 1);
    GXBegin(GX_POINTS, GX_VTXFMT6, 1);
    for (u8 b : {u8{2}, u8{4}, u8{6}})
    {
        GXWGFifo.u8 = b;
    }
    GXEnd();
    std::vector<GXRecordVertex> const vertices = recordedVertices();
    ASSERT_EQ(vertices.size(), 1u);
    expectVertex(vertices[0], vertexWith(GX_VA_POS, {1, 2, 3}), "unknown component type");
    EXPECT_EQ(GXStandInErrorCount(), 1u);
    GXStandInSetRecording(false);
}

// A display list drawn again decodes what its bytes and arrays hold now, whatever changed since it
// was last drawn: its vertices, once decoded, are kept only while nothing they were read from
// changes. Positions and texture coordinates come from one interleaved array.
TEST(GXVertexStreamTest, DisplayListDrawnAgainDecodesWhatChangedSince)
{
    struct Element
    {
        f32 pos[3];
        f32 tex[2];
    };
    struct Case
    {
        char const* name;
        // Makes one change between the two draws. The last parameter points at the list's first
        // index byte; the lambdas capture nothing, so they convert to plain function pointers.
        void (*change)(Element (&elements)[4], Element (&other)[4], u8* indices);
    };
    Case const cases[] = {
        {"nothing changed", [](Element(&)[4], Element(&)[4], u8*) {}},
        {"a position written", [](Element(&elements)[4], Element(&)[4], u8*) { elements[2].pos[1] = 42; }},
        {"a texture coordinate written", [](Element(&elements)[4], Element(&)[4], u8*) { elements[1].tex[0] = -7; }},
        {"an index in the list", [](Element(&)[4], Element(&)[4], u8* indices) { indices[0] = 3; }},
        {"the arrays moved", [](Element(&)[4], Element(&other)[4], u8*)
         {
             GXSetArray(GX_VA_POS, other[0].pos, sizeof(Element));
             GXSetArray(GX_VA_TEX0, other[0].tex, sizeof(Element));
         }},
        {"the current matrix", [](Element(&)[4], Element(&)[4], u8*) { GXSetCurrentMtx(GX_PNMTX3); }},
    };
    for (Case const& c : cases)
    {
        GXInit(nullptr, 0);
        GXClearVtxDesc();
        GXSetVtxDesc(GX_VA_POS, GX_INDEX8);
        GXSetVtxDesc(GX_VA_TEX0, GX_INDEX8);
        GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
        GXSetVtxAttrFmt(GX_VTXFMT3, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
        // The list uses elements 0 to 2. Element 3 is there for the case that rewrites the first
        // position index from 2 to 3.
        Element elements[4];
        Element other[4];
        for (int i = 0; i < 4; ++i)
        {
            f32 const f = static_cast<f32>(i);
            elements[i] = {{f, f + 0.5f, -f}, {f * 2, f * 3}};
            other[i] = {{f + 10, f, f}, {-f, f}};
        }
        GXSetArray(GX_VA_POS, elements[0].pos, sizeof(Element));
        GXSetArray(GX_VA_TEX0, elements[0].tex, sizeof(Element));
        // GX wants display lists aligned to 32 bytes.
        alignas(32) u8 list[64] = {};
        GXBeginDisplayList(list, sizeof(list));
        GXBegin(GX_TRIANGLES, GX_VTXFMT3, 3);
        for (u8 index : {u8{2}, u8{0}, u8{1}})
        {
            GXPosition1x8(index);
            GXWGFifo.u8 = index;
        }
        GXEnd();
        u32 const size = GXEndDisplayList();
        // Drawn once before the change, so that decoded vertices can be kept and would show up as
        // stale in the second draw.
        GXCallDisplayList(list, size);
        // The index bytes start at offset 5, position and texture coordinate in turn: 5, 7 and 9
        // hold position indices, 6, 8 and 10 texture coordinate indices.
        c.change(elements, other, list + 5);
        GXStandInSetRecording(true);
        GXCallDisplayList(list, size);
        std::vector<GXRecordEntry> const& record = GXStandInGetRecord();
        // The replayed list leaves two entries with the vertices in the second, so
        // recordedVertices, which wants exactly one, does not serve here.
        ASSERT_EQ(record.size(), 2u) << c.name;
        ASSERT_EQ(record[1].vertices.size(), 3u) << c.name;
        // The expected vertices are worked out after the change from the current arrays, list
        // bytes and matrix, so one check fits all the cases. With the arrays moved, index 2 gives
        // the position {12, 2, 2} out of the other array.
        GXState const& state = GXStandInGetState();
        for (u32 v = 0; v < 3; ++v)
        {
            auto const read = [&](GXAttr attr, u32 at)
            { return reinterpret_cast<f32 const*>(static_cast<u8 const*>(state.arrays[attr].base) + at * sizeof(Element)); };
            f32 const* const pos = read(GX_VA_POS, list[5 + 2 * v]);
            f32 const* const tex = read(GX_VA_TEX0, list[6 + 2 * v]);
            GXRecordVertex expected = vertexWith(GX_VA_POS, {pos[0], pos[1], pos[2]});
            std::copy(tex, tex + 2, expected.tex[0]);
            expected.pnMtxIdx = static_cast<u8>(state.currentMtx);
            expectVertex(record[1].vertices[v], expected, c.name);
        }
        EXPECT_EQ(GXStandInErrorCount(), 0u) << c.name;
        GXStandInSetRecording(false);
    }
}
} // namespace
