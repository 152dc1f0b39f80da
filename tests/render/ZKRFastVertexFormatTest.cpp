/*
 * Tests a vertex format that describes where each attribute lies in a buffer and can be loaded
 * from a big-endian blob. Attributes are sized first, then a layout gives them offsets and
 * strides; the blob helper writes that table and the vertex values as a file would hold them. Load
 * checks the table against the blob's size, converts the values in place and leaves the format
 * pointing into the blob, so the blob has to outlive it. Further tests read elements back,
 * directly or through a mesh source, and turn a format into a device vertex declaration.
 */
#include "render/ZKRFastVertexFormat.h"

#include "core/file/ZKUBigEndian.h"
#include "core/math/ZKUVector2.h"
#include "core/math/ZKUVector3.h"
#include "core/string/ZKStringToken.h"
#include "render/IZKRMeshSource.h"
#include "render/ZKRFastVertexComponentFetch.h"
#include "render/ZKRVertexComponentIO.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALVertexDescriptionWii.h"
#include "support/RecordingErrorHandler.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace
{
using Format = ZKRFastVertexFormat;

// Position, normal (three floats each) and one set of texture coordinates (two floats).
Format::MeshBufferAttributes positionNormalUv(Format::Layouts_Enum layout, unsigned int count)
{
    Format::MeshBufferAttributes attributes;
    // The numbers are bytes per component, components per element and elements per vertex.
    attributes.SetSize(Format::VE_Position, 4, 3, 1);
    attributes.SetSize(Format::VE_Normal, 4, 3, 1);
    attributes.SetSize(Format::VE_TexCoord, 4, 2, 1);
    // Comes after the sizes, since offsets and strides are summed from them: 12 + 12 + 8 gives a
    // stride of 32 when interleaved.
    attributes.ComputeLayout(layout, count);
    return attributes;
}

TEST(ZKRFastVertexFormat, LayoutsPlaceAttributesInterleavedOrInBlocks)
{
    unsigned int const n = 10;
    Format::MeshBufferAttributes const interleaved = positionNormalUv(Format::kLayoutInterleaved, n);
    Format::MeshBufferAttributes const separate = positionNormalUv(Format::kLayoutSeparate, n);
    EXPECT_EQ(interleaved.ComputeSingleStrideSize(), 32u);
    struct Case
    {
        Format::VE_Types_Enum type;
        unsigned int interleavedOffset, separateOffset, separateStride;
    };
    // Separate blocks follow one another for all vertices: with 10 vertices the normals start at
    // 120 and the texture coordinates at 240, each block with its own tight stride.
    for (Case const c : {Case{Format::VE_Position, 0, 0, 12}, Case{Format::VE_Normal, 12, 12 * n, 12},
                         Case{Format::VE_TexCoord, 24, 24 * n, 8}})
    {
        EXPECT_EQ(interleaved[c.type].offset, c.interleavedOffset);
        EXPECT_EQ(interleaved[c.type].stride, 32u);
        EXPECT_EQ(separate[c.type].offset, c.separateOffset);
        EXPECT_EQ(separate[c.type].stride, c.separateStride);
    }
    Format const format(n, interleaved);
    EXPECT_EQ(format.ComputeTotalBufferSize(), 320u);
    // One set of texture coordinates is stored, yet the eighth is reported too: the answer goes by
    // the attribute, not by its number of sets.
    EXPECT_TRUE(format.hasComponent(kZKRVertexComponent_TexCoord7));
    EXPECT_FALSE(format.hasComponent(kZKRVertexComponent_Color));
}

// A blob as a scene file stores it: big-endian header and values, data at 288 for alignment 32.
struct Blob
{
    static constexpr unsigned int kData = 288;

    Blob(Format::MeshBufferAttributes const& attributes, unsigned int count, unsigned int dataBytes)
        : bytes(kData + dataBytes, 0)
    {
        ZKUBigEndian::write32(&bytes[4], count);
        ZKUBigEndian::write32(&bytes[8], count);
        for (unsigned int t = 0; t < Format::VE_NumTypes; ++t)
        {
            // Each attribute takes six words, 24 bytes, from byte 12 on. The malformed cases below
            // count on this order: offset, stride, components, component size, elements,
            // quantisation.
            Format::BufferAttributes const& a = attributes[static_cast<Format::VE_Types_Enum>(t)];
            unsigned int const fields[] = {a.offset,        a.stride,   a.components,
                                           a.componentSize, a.elements, a.quantization.getWord()};
            for (unsigned int f = 0; f < 6; ++f)
            {
                ZKUBigEndian::write32(&bytes[12 + t * 24 + f * 4], fields[f]);
            }
        }
        // The reference to the data is relative to its own position: 228 + 60 = 288.
        ZKUBigEndian::write32(&bytes[228], kData - 228);
    }
    void putFloat(unsigned int at, float value)
    {
        unsigned int word;
        // Takes over the bits of the float unchanged, so that they can be written in big-endian
        // order as an integer.
        std::memcpy(&word, &value, 4);
        ZKUBigEndian::write32(&bytes[kData + at], word);
    }
    // The mask drops the sign extension of a negative value: -512 is written as 0xFE00.
    void putShort(unsigned int at, short value) { ZKUBigEndian::write16(&bytes[kData + at], value & 0xFFFF); }

    std::vector<unsigned char> bytes;
};

Blob twoVertexBlob()
{
    Blob blob(positionNormalUv(Format::kLayoutInterleaved, 2), 2, 64);
    for (unsigned int i = 0; i < 16; ++i)
    {
        // Every float differs, so a wrong offset shows up in the value read. Vertex 0 holds 0.5 to
        // 7.5 and vertex 1 holds 8.5 to 15.5, each as position, normal, texture coordinates.
        blob.putFloat(i * 4, static_cast<float>(i) + 0.5f);
    }
    return blob;
}

TEST(ZKRFastVertexFormat, LoadConvertsTheVertexDataOnceAndPointsIntoTheBlob)
{
    Blob blob = twoVertexBlob();
    RecordingErrorHandler errors;
    Format format;
    ASSERT_TRUE(Format::Load(blob.bytes.data(), blob.bytes.size(), 32, errors, format));
    EXPECT_EQ(format.GetRawBuffer(Format::VE_Position), blob.bytes.data() + 288);
    EXPECT_EQ(format.GetRawBuffer(Format::VE_TexCoord), blob.bytes.data() + 288 + 24);
    EXPECT_EQ(format.GetRawBuffer(Format::VE_Color), nullptr);

    // Loading the same blob again (a second mesh over one buffer) leaves the converted data alone.
    Format again;
    // Converting a second time would swap the bytes back and spoil the values for both formats.
    ASSERT_TRUE(Format::Load(blob.bytes.data(), blob.bytes.size(), 32, errors, again));
    ZKUVector3 normal;
    // Vertex 1 starts at float 8 and its normal three floats later, so x is 11.5 and z is 13.5.
    ASSERT_TRUE(again.GetElementAsUserType(1, Format::VE_Normal, normal));
    EXPECT_EQ(normal.x, 11.5f);
    EXPECT_EQ(normal.z, 13.5f);
    ZKUVector2 uv0, uv1;
    ASSERT_TRUE(again.GetElementAsUserType(0, Format::VE_TexCoord, uv0, uv1));
    EXPECT_EQ(uv0.y, 7.5f);
    EXPECT_EQ(uv1.x, 0.0f); // one set only: the second reads as zero
    EXPECT_TRUE(errors.reports.empty());
}

TEST(ZKRFastVertexFormat, LoadRefusesMalformedBlobsWithAReport)
{
    struct Case
    {
        char const* what;
        // A lambda without captures converts to this plain function pointer, so a case can carry
        // its own damage.
        void (*spoil)(std::vector<unsigned char>&);
    };
    // Each case breaks one thing. A reference of 61 leads to 289, which is off the alignment and
    // leaves 63 of the 64 bytes needed; the short blob also lacks one byte; 200 bytes end inside
    // the attribute table. The huge stride and vertex count make sizes that do not fit in 32 bits
    // once multiplied, so they test the range check itself.
    Case const cases[] = {
        {"reference", [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[228], 61); }},
        {"short blob", [](std::vector<unsigned char>& b) { b.resize(288 + 63); }},
        {"header only", [](std::vector<unsigned char>& b) { b.resize(200); }},
        {"offset", [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[12 + 24 * 8], 60); }},
        {"stride",
         [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[12 + 24 * 1 + 4], 0x40000000); }},
        {"component size", [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[12 + 12], 3); }},
        {"components", [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[12 + 8], 5); }},
        {"quantisation",
         [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[12 + 20], 0x00030000); }},
        {"vertex count", [](std::vector<unsigned char>& b) { ZKUBigEndian::write32(&b[8], 0xFFFFFFFF); }},
    };
    for (Case const& c : cases)
    {
        // Made anew for each case, because both the damage and a load can change the bytes.
        Blob blob = twoVertexBlob();
        c.spoil(blob.bytes);
        RecordingErrorHandler errors;
        Format format;
        EXPECT_FALSE(Format::Load(blob.bytes.data(), blob.bytes.size(), 32, errors, format)) << c.what;
        // One report per refusal, and the format stays without buffers, so a caller who ignores
        // the result finds null.
        EXPECT_EQ(errors.reports.size(), 1u) << c.what;
        EXPECT_EQ(format.GetRawBuffer(Format::VE_Position), nullptr) << c.what;
    }
    Blob blob = twoVertexBlob();
    RecordingErrorHandler errors;
    Format format;
    // An alignment of 0 is refused, and so is 64, because the data offset 288 is not a multiple of
    // it.
    EXPECT_FALSE(Format::Load(blob.bytes.data(), blob.bytes.size(), 0, errors, format));
    EXPECT_FALSE(Format::Load(blob.bytes.data(), blob.bytes.size(), 64, errors, format));
}

TEST(ZKRFastVertexFormat, QuantisedValuesReadAsIntegersOverTwoToTheScale)
{
    Format::MeshBufferAttributes attributes;
    attributes.SetSize(Format::VE_Position, 2, 3, 1);
    // Store type 7 reads as signed 16-bit and the scale of 10 divides by 2^10 = 1024, so 1024
    // becomes 1, -512 becomes -0.5 and 3072 becomes 3.
    attributes[Format::VE_Position].quantization = ZK_CPU::GQR_State(7, 10, 7, 10);
    attributes.ComputeLayout(Format::kLayoutInterleaved, 1);
    Blob blob(attributes, 1, 32);
    blob.putShort(0, 1024);
    blob.putShort(2, -512);
    blob.putShort(4, 3072);
    RecordingErrorHandler errors;
    Format format;
    ASSERT_TRUE(Format::Load(blob.bytes.data(), blob.bytes.size(), 32, errors, format));
    ZKUVector3 position;
    ASSERT_TRUE(format.GetElementAsUserType(0, Format::VE_Position, position));
    EXPECT_EQ(position.x, 1.0f);
    EXPECT_EQ(position.y, -0.5f);
    EXPECT_EQ(position.z, 3.0f);
}

// A mesh source with nothing but a fast vertex format: its plain vertex data is null, so a fetch
// has to go through the format. It keeps a reference, so the format must outlive it.
class OneFormatSource : public IZKRMeshSource
{
public:
    explicit OneFormatSource(Format const& format) : mFormat(format) {}
    unsigned int getNumVertices() const override { return mFormat.getVertexCount(); }
    void const* getVertexData() const override { return nullptr; }
    Format const* getFastVertexFormat() const override { return &mFormat; }
    unsigned int getNumIndices() const override { return 0; }
    unsigned short const* getIndexData() const override { return nullptr; }
    bool isStatic() const override { return true; }
    ZKStringToken getName() const override { return {}; }
    int getSection() const override { return 0; }

private:
    Format const& mFormat;
};

TEST(ZKRFastVertexComponentFetch, ReadsPresentAttributesOfVerticesBelowTheCount)
{
    Blob blob = twoVertexBlob();
    RecordingErrorHandler errors;
    Format format;
    ASSERT_TRUE(Format::Load(blob.bytes.data(), blob.bytes.size(), 32, errors, format));
    OneFormatSource const source(format);
    ZKRVertexComponentIO<float, 3> io;
    ASSERT_TRUE(ZKRFastVertexComponentFetch::getAtIndex(source, 1, Format::VE_Position, io));
    EXPECT_EQ(io[0], 8.5f);
    EXPECT_EQ(io[2], 10.5f);
    EXPECT_EQ(io.getSize(), 12u);

    ZKRVertexComponentIO<float, 3> untouched;
    // Index 2 equals the vertex count and is the first one out of range. The next call asks for an
    // attribute the format lacks. Both must leave the target unlocked and its zeros in place.
    EXPECT_FALSE(ZKRFastVertexComponentFetch::getAtIndex(source, 2, Format::VE_Position, untouched));
    EXPECT_FALSE(ZKRFastVertexComponentFetch::getAtIndex(source, 0, Format::VE_Color, untouched));
    EXPECT_FALSE(untouched.isLocked());
    EXPECT_EQ(untouched[0], 0.0f);
}

TEST(ZKRFastVertexFormat, TheDeviceDeclarationCarriesShapesScalesAndTextureSets)
{
    RALDeviceWii device(nullptr);
    using C = RALVertexDescriptionWii::VertexComponent;
    struct Case
    {
        unsigned int storeType;
        GXCompType positionType;
    };
    // The store type of the position decides between signed and unsigned shorts; nothing else in
    // the declaration changes.
    for (Case const c : {Case{7, GX_S16}, Case{5, GX_U16}})
    {
        Format::MeshBufferAttributes attributes;
        attributes.SetSize(Format::VE_Position, 2, 3, 1);
        attributes[Format::VE_Position].quantization = ZK_CPU::GQR_State(c.storeType, 10, c.storeType, 10);
        attributes.SetSize(Format::VE_Normal, 4, 3, 1);
        // This attribute and the next get no entry in the declaration but still take up 4 bytes
        // each, which the texture offset has to allow for.
        attributes.SetSize(Format::VE_Extra0, 4, 1, 1);
        attributes.SetSize(Format::VE_SkinWeights, 4, 1, 1);
        attributes.SetSize(Format::VE_TexCoord, 4, 2, 2);
        attributes.ComputeLayout(Format::kLayoutInterleaved, 1);
        Format const format(1, attributes);

        RALVertexDescriptionWii description;
        ASSERT_TRUE(format.ConfigureRALDescription(device, description));
        // The last two numbers of an entry are offset and scale. The position takes 6 bytes and
        // the normal 12, up to 18; the two undeclared attributes bring the first texture set to
        // 26, and the second follows 8 bytes later. Float entries carry a scale of 0.
        EXPECT_EQ(description.getComponents(), (RALVertexDescriptionWii::WiiVertexComponents{
                                                   C{GX_VA_POS, GX_POS_XYZ, c.positionType, 0, 10},
                                                   C{GX_VA_NRM, GX_NRM_XYZ, GX_F32, 6, 0},
                                                   C{GX_VA_TEX0, GX_TEX_ST, GX_F32, 26, 0},
                                                   C{GX_VA_TEX1, GX_TEX_ST, GX_F32, 34, 0},
                                               }));
    }
}
} // namespace
