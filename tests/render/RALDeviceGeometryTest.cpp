#include "core/math/ZKUColor.h"
#include "core/math/ZKUTransform.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"
#include "render/device/RALDeviceWii.h"
#include "render/device/RALFastVertexBufferWii.h"
#include "render/device/RALMeshWii.h"
#include "render/device/RALSetupInfo.h"
#include "render/device/RALVertexBufferWii.h"
#include "render/device/RALVertexDescriptionWii.h"
#include "support/GoldenImage.h"

#include "console/GXState.h"
#include "console/OS.h"
#include "platform/console/GXDrawing.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using Components = RALVertexDescriptionWii::WiiVertexComponents;

// Global because keepReport is handed only the text and has no way to reach the fixture. SetUp
// empties it, so a count in a test covers that test alone.
std::vector<std::string> gReports;
void keepReport(char const* text)
{
    gReports.emplace_back(text);
}

class RALDeviceGeometry : public ::testing::Test
{
protected:
    // GoogleTest constructs the fixture, and with it mDevice, before calling this. The vertex
    // description table is static and would otherwise carry formats from one test into the next,
    // which would shift the format indices the tests expect.
    void SetUp() override
    {
        GXStandInReset();
        RALVertexDescriptionWii::mVertexDescriptionManager.clear();
        gReports.clear();
        mPreviousHandler = OSStandInSetReportHandler(keepReport);
    }
    // Puts the earlier handler back so that reports from other tests do not land in gReports.
    void TearDown() override { OSStandInSetReportHandler(mPreviousHandler); }

    // Builds a description with its components one after another, so three semantics lie at
    // offsets 0, 12 and 24. The step is 12 bytes whatever the type, which packs Float3 without
    // gaps; another type would need another step.
    std::unique_ptr<RALVertexDescriptionWii>
    declare(std::initializer_list<eRALVertexComponentSemantic> semantics,
            eRALVertexComponentType type = kRALVertexComponentType_Float3)
    {
        auto description = std::make_unique<RALVertexDescriptionWii>();
        unsigned long offset = 0;
        for (eRALVertexComponentSemantic semantic : semantics)
        {
            description->addVertexComponent(0, offset, type, 0, semantic);
            offset += 12;
        }
        description->endVertexDeclaration(mDevice);
        return description;
    }

    RALDeviceWii mDevice{nullptr};
    OSStandInReportHandler mPreviousHandler = nullptr;
};

TEST_F(RALDeviceGeometry, NormalWithTangentAndBinormalBecomesOneNBTElement)
{
    auto const full = declare({kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Normal,
                               kRALVertexComponentSemantic_Tangent, kRALVertexComponentSemantic_Binormal});
    // Four components go in and two come out: the position, and one element that stands for
    // normal, tangent and binormal together.
    ASSERT_EQ(full->getComponents().size(), 2u);
    EXPECT_EQ(full->getComponents()[1].attribute, GX_VA_NBT);
    EXPECT_EQ(full->getComponents()[1].count, GX_NRM_NBT);
    EXPECT_EQ(full->getComponents()[1].offset, 12u); // read from the normal on
    // The size still covers all four source vectors, 4 * 12 bytes, though only two elements are
    // left.
    EXPECT_EQ(full->getVertexSize(), 48u);

    auto const partial = declare({kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Normal,
                                  kRALVertexComponentSemantic_Tangent});
    // Without the binormal nothing is merged, and the normal stays an ordinary one.
    ASSERT_EQ(partial->getComponents().size(), 3u);
    EXPECT_EQ(partial->getComponents()[1].attribute, GX_VA_NRM);
}

TEST_F(RALDeviceGeometry, EqualLayoutsShareAFormatAndANinthDistinctOneTakesTheFirst)
{
    // Two separate objects with equal contents, so a shared index can only come from comparing the
    // layouts.
    auto const a = declare({kRALVertexComponentSemantic_Position});
    auto const b = declare({kRALVertexComponentSemantic_Position});
    a->bind(mDevice);
    b->bind(mDevice);
    EXPECT_EQ(a->getFormatIndex(), b->getFormatIndex());
    // Positions are fetched through a 16-bit index and not sent in the stream itself.
    EXPECT_EQ(GXStandInGetState().vtxDesc[GX_VA_POS], GX_INDEX16);

    std::vector<std::unique_ptr<RALVertexDescriptionWii>> distinct;
    // Adds eight layouts, a position with one to eight texture coordinates, which differ from each
    // other and from the position-only layout above. That makes nine in all for the eight GX
    // formats.
    for (unsigned int texCoords = 1; texCoords <= 8; ++texCoords)
    {
        auto description = std::make_unique<RALVertexDescriptionWii>();
        description->addVertexComponent(0, 0, kRALVertexComponentType_Float3, 0,
                                        kRALVertexComponentSemantic_Position);
        for (unsigned int t = 0; t < texCoords; ++t)
        {
            // The position fills the first 12 bytes and each coordinate pair takes 8, so t = 2
            // lies at 28. The cast yields semantics 7 to 14 and so relies on the order of the
            // enum.
            description->addVertexComponent(0, 12 + 8 * t, kRALVertexComponentType_Float2, 0,
                                            static_cast<eRALVertexComponentSemantic>(7 + t));
        }
        description->bind(mDevice);
        distinct.push_back(std::move(description));
    }
    // The position-only layout holds the first format, so distinct[0] takes the second and
    // distinct[6] the eighth, GX_VTXFMT7. The ninth layout, distinct[7], starts again at
    // GX_VTXFMT0.
    EXPECT_EQ(distinct[6]->getFormatIndex(), GX_VTXFMT7);
    EXPECT_EQ(distinct[7]->getFormatIndex(), GX_VTXFMT0);
}

TEST_F(RALDeviceGeometry, EveryComponentSendsTheVertexIndexOnce)
{
    struct Case
    {
        std::initializer_list<eRALVertexComponentSemantic> semantics;
        // Two bytes for each component, as every one is sent as a 16-bit index: one component
        // gives 2, three give 6, four give 8.
        unsigned int bytesPerVertex;
    };
    Case const cases[] = {
        {{kRALVertexComponentSemantic_Position}, 2},
        {{kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Color0,
          kRALVertexComponentSemantic_TexCoord0},
         6},
        {{kRALVertexComponentSemantic_Position, kRALVertexComponentSemantic_Color0,
          kRALVertexComponentSemantic_Color1, kRALVertexComponentSemantic_TexCoord0},
         8},
    };
    // All zero, since only the number of bytes written matters here and not which vertex they
    // name.
    std::vector<unsigned short> indices(32);
    // GX wants display lists aligned to 32 bytes. The longest case needs 32 * 8 = 256 bytes, so
    // 512 is ample.
    alignas(32) static unsigned char list[512];
    for (Case const& c : cases)
    {
        auto const description = declare(c.semantics);
        GXBeginDisplayList(list, sizeof(list));
        description->drawIndexedVertices(0, 32, indices.data());
        // The expected lengths are 64, 192 and 256 bytes. All are multiples of 32, so padding a
        // list to 32 bytes does not blur the count.
        EXPECT_EQ(GXEndDisplayList(), 32 * c.bytesPerVertex);
    }
}

TEST_F(RALDeviceGeometry, BufferSizesAndTheCallersMemory)
{
    RALVertexBufferWii buffer(mDevice);
    ASSERT_TRUE(buffer.createDynamic(100));
    // A dynamic buffer comes out 32 bytes larger than asked for, while the static one below has
    // exactly the requested size.
    EXPECT_EQ(buffer.getSize(), 132u);
    ASSERT_TRUE(buffer.createStatic(100, true, true));
    EXPECT_EQ(buffer.getSize(), 100u);
    // 90 + 20 reaches 110, past the end of the 100 bytes, so the lock is refused.
    EXPECT_EQ(buffer.lock(90, 20, kBufferLock_Default), nullptr);

    unsigned char memory[64];
    // Works on memory the caller supplies, so it refuses to be created at a size of its own, and a
    // lock is plainly an address inside that memory. The array is declared first and therefore
    // outlives the buffer.
    RALFastVertexBufferWii fast(mDevice, memory, sizeof(memory));
    EXPECT_FALSE(fast.createDynamic(100));
    EXPECT_FALSE(fast.createStatic(100, true, true));
    EXPECT_EQ(fast.lock(16, 8, kBufferLock_Default), memory + 16);
    EXPECT_EQ(fast.getData(), memory);
}

// Position and colour 0, the layout of the quad pictures.
struct ColouredVertex
{
    // Copied byte for byte into the buffers, so the order and size of the fields must agree with
    // colouredLayout(): 12 bytes of position, then 4 of colour, 16 in all.
    float x, y, z;
    unsigned char rgba[4];
};
// Top left, top right, bottom left, bottom right. In this order the corners also work as a
// triangle strip without indices, which the picture test uses.
constexpr ColouredVertex kQuad[4] = {{-0.5f, 0.5f, -0.5f, {255, 0, 0, 255}},
                                     {0.5f, 0.5f, -0.5f, {0, 255, 0, 255}},
                                     {-0.5f, -0.5f, -0.5f, {0, 0, 255, 255}},
                                     {0.5f, -0.5f, -0.5f, {255, 255, 255, 255}}};
// Two triangles that share the diagonal from corner 1 to corner 2. Both run counterclockwise with
// y pointing up, so they face the same way.
constexpr unsigned short kQuadIndices[6] = {1, 0, 2, 3, 1, 2};

ZKRVertexDescription const& colouredLayout()
{
    static ZKRVertexDescription description;
    // The description is static and shared by the tests, so the components are pushed on the first
    // call only; pushing them again would lengthen the layout.
    if (description.getComponents().empty())
    {
        description.pushComponent(ZKRVertComponentPosition::description());
        description.pushComponent(ZKRVertComponentColor0::description());
    }
    return description;
}

// A static mesh of the quad, filled and unlocked; null when it cannot be had.
std::unique_ptr<IRALMesh> quadMesh(RALDeviceWii& device)
{
    std::unique_ptr<IRALMesh> mesh(
        device.createMesh(4, 6, colouredLayout().getRALDescription(device), sizeof(ColouredVertex), true));
    void* vertices = nullptr;
    unsigned short* indices = nullptr;
    // When the lock fails, returning null also frees the mesh, so a caller has just one thing to
    // check.
    if (mesh == nullptr || !mesh->lock(vertices, indices))
    {
        return nullptr;
    }
    std::memcpy(vertices, kQuad, sizeof(kQuad));
    std::memcpy(indices, kQuadIndices, sizeof(kQuadIndices));
    mesh->unlock();
    return mesh;
}

TEST_F(RALDeviceGeometry, MeshRecordsItsListOnceAndAgainOnlyWhenRebuilt)
{
    std::unique_ptr<IRALMesh> mesh = quadMesh(mDevice);
    ASSERT_NE(mesh, nullptr);
    void* vertices = nullptr;

    // The display list queries are not reached through IRALMesh, hence the cast to the type the
    // Wii device makes.
    auto& wii = static_cast<RALMeshWii&>(*mesh);
    mesh->processChanges(true, false);
    ASSERT_TRUE(wii.hasDisplayList());
    unsigned int const size = wii.getDisplayListSize();
    EXPECT_EQ(size % 32, 0u);
    // Starts as null to show that the lock succeeds for the vertices yet leaves the index pointer
    // alone.
    unsigned short* untouched = nullptr;
    EXPECT_TRUE(mesh->lock(vertices, untouched));
    EXPECT_EQ(untouched, nullptr); // indices live in the list now
    mesh->unlock();

    // Switched on only after the first list is built, so the record shows what the later calls do.
    // With nothing changed, processChanges must send nothing.
    GXStandInSetRecording(true);
    mesh->processChanges(true, false);
    EXPECT_TRUE(GXStandInGetRecord().empty());
    // The second argument forces a rebuild. The contents are the same, so the new list has the
    // same size.
    mesh->processChanges(false, true);
    EXPECT_EQ(wii.getDisplayListSize(), size);
    mesh->prepare(mDevice);
    mesh->submit(mDevice);
    ASSERT_FALSE(GXStandInGetRecord().empty());
    // The first entry is already the call of the list, so the rebuild and prepare have left no
    // drawing of their own in the record.
    EXPECT_EQ(GXStandInGetRecord()[0].kind, GXRecordEntry::kDisplayListCall);
    GXStandInSetRecording(false);
}

TEST_F(RALDeviceGeometry, TheSharedRecordingBufferStaysWhileAnyDeviceLives)
{
    // This is the reset of the unique_ptr, not of the device: a second device is made and
    // destroyed at once while mDevice lives on. The mesh below can record its list only if the
    // shared buffer survived that.
    std::make_unique<RALDeviceWii>(nullptr).reset();
    std::unique_ptr<IRALMesh> mesh = quadMesh(mDevice);
    ASSERT_NE(mesh, nullptr);
    mesh->processChanges(true, false);
    EXPECT_TRUE(static_cast<RALMeshWii&>(*mesh).hasDisplayList());
}

TEST_F(RALDeviceGeometry, AListLongerThanTheRecordingBufferIsReportedAndTheMeshDrawsDirectly)
{
    auto const description = declare({kRALVertexComponentSemantic_Position});
    // 60003 * 2 = 120006 bytes. The count is also divisible by three and fits the 16-bit vertex
    // count of GXBegin, so the direct draw can go out as one primitive.
    unsigned int const numIndices = 60003; // 2 bytes each: past the 120000-byte buffer
    RALMeshWii mesh(mDevice, 3, numIndices, description.get(), 12, true);
    void* vertices = nullptr;
    unsigned short* indices = nullptr;
    ASSERT_TRUE(mesh.lock(vertices, indices));
    std::memset(vertices, 0, 36);
    // Index 0 is valid in a mesh of three vertices, so the indices are harmless and only their
    // number is out of the ordinary.
    std::memset(indices, 0, numIndices * 2);
    mesh.unlock();
    mesh.processChanges(false, false);
    EXPECT_FALSE(mesh.hasDisplayList());
    ASSERT_EQ(gReports.size(), 1u);
    EXPECT_NE(gReports[0].find("display list"), std::string::npos);

    GXStandInSetRecording(true);
    mesh.prepare(mDevice);
    mesh.submit(mDevice);
    ASSERT_EQ(GXStandInGetRecord().size(), 1u);
    EXPECT_EQ(GXStandInGetRecord()[0].kind, GXRecordEntry::kPrimitive);
    // All the indices arrive in a single primitive, so the fallback neither cuts the mesh short
    // nor splits it.
    EXPECT_EQ(GXStandInGetRecord()[0].vertices.size(), numIndices);
    GXStandInSetRecording(false);
}
} // namespace

namespace
{
// The device started and in its default state, with vertex colours lit as they are.
class RALDevicePictures : public RALDeviceGeometry
{
protected:
    void SetUp() override
    {
        RALDeviceGeometry::SetUp();
        mSetup.antiAliasing = false;
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no picture is drawn on
        // a device that did not start.
        ASSERT_EQ(mDevice.init(nullptr, mSetup, false), 0x20000u);
        mDevice.resetDeviceStates();
        mDevice.setTransformProj(ZKUTransform::identity());
        // Lighting is off and the material colour comes from the vertex, so the corner colours
        // arrive unchanged. It follows resetDeviceStates so that the defaults cannot replace it.
        GXSetChanCtrl(GX_COLOR0A0, false, GX_SRC_REG, GX_SRC_VTX, 0, GX_DF_NONE, GX_AF_NONE);
        mBuffers = std::make_unique<ZKRBufferManager>(mDevice);
    }

    void clear()
    {
        mDevice.clearBuffers(true, true, true, ZKUColor(0.0f, 0.0f, 0.0f, 1.0f), 1.0f, 0);
        // GX clears its embedded frame buffer as part of copying it out, so this copy, with its
        // clear flag set, wipes the previous picture.
        GXCopyDisp(mDevice.getBackBuffer(), true);
    }

    // Reads what has been drawn so far, so it has to be taken before clear().
    GoldenPicture picture() const { return gxtest::grab(0, 0, 640, 456); }

    RALSetupInfo mSetup;
    // Refers to mDevice. As a member of the derived fixture it is destroyed before the device in
    // the base.
    std::unique_ptr<ZKRBufferManager> mBuffers;
};

TEST_F(RALDevicePictures, AQuadFromStaticBuffersAStripAndAMeshLooksTheSame)
{
    std::unique_ptr<ZKRStaticVB> vb(mBuffers->createStaticVB(colouredLayout(), 4, false));
    std::unique_ptr<ZKRStaticIB> ib(mBuffers->createStaticIB(6, false));
    ASSERT_TRUE(vb && ib);
    // The lock counts vertices, four from the first on, while memcpy counts bytes.
    std::memcpy(vb->lockPrivate(0, 4, kBufferLock_Default), kQuad, sizeof(kQuad));
    vb->unlock();
    std::memcpy(ib->lockPrivate(0, 6, kBufferLock_Default), kQuadIndices, sizeof(kQuadIndices));
    ib->unlock();
    ASSERT_TRUE(vb->bind());
    ASSERT_TRUE(ib->bind());
    // Four vertices and two triangles, which use up the six indices.
    mDevice.drawIndexedPrim(kRALTriangleList, 0, 0, 4, 0, 2);
    GoldenPicture const fromBuffers = picture();
    EXPECT_TRUE(matchesGolden("vertex-coloured-quad", fromBuffers));

    // The same corners as a strip, without indices.
    clear();
    ASSERT_TRUE(vb->bind());
    mDevice.drawPrim(kRALTriangleStrip, 0, 2);
    // Compared with the same golden name as the other two ways of drawing, so a path that strays
    // from them fails.
    EXPECT_TRUE(matchesGolden("vertex-coloured-quad", picture()));

    clear();
    std::unique_ptr<IRALMesh> mesh = quadMesh(mDevice);
    ASSERT_NE(mesh, nullptr);
    mesh->processChanges(true, false);
    ASSERT_TRUE(mesh->prepare(mDevice));
    mesh->submit(mDevice);
    EXPECT_TRUE(matchesGolden("vertex-coloured-quad", picture()));
    // Checked last, so it covers all three draws.
    EXPECT_EQ(GXStandInErrorCount(), 0u);
}
} // namespace
