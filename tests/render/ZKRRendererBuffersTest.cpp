/*
 * Checks the streaming buffers and vertex layouts that live and die with a renderer. The fixture
 * starts a renderer on a device that records buffer creation and locks, and tests that need fresh
 * state destroy it and call start again. The streaming tests follow offsets from lock to lock
 * across a frame and a lost device. The layout tests go through the global getters, which give one
 * shared description for each layout while a renderer exists, so pointers can be compared
 * directly.
 */
#include "RecordingBufferDevice.h"
#include "core/math/ZKTimeProvider.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/math/ZKUUniqueID.h"
#include "core/message/MessageTestSupport.h"
#include "core/message/ZKUMessageManager.h"
#include "render/ZKRMessageTypeRegistry.h"
#include "render/ZKRRenderer.h"
#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexComposer.h"
#include "render/ZKRVertexConverter.h"
#include "render/ZKRVertexDescription.h"
#include "render/ZKRVertexTypes.h"
#include "render/device/RALMessageTypeRegistry.h"
#include "render/device/RALResult.h"

#include "console/OS.h"
#include "console/VI.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
// A started renderer over the console device with recording buffers.
class ZKRRendererBuffers : public MessageTest
{
protected:
    ZKRRendererBuffers()
    {
        ZKRMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        RALMessageTypeRegistry().registerMessageTypes(ZKUMessageTypeManager::getMessageTypeManager());
        // Has to be set before start, which brings up the device.
        VIStandInSetHeadless(true);
        start();
    }

    // A separate method because a fatal assertion returns from its function without a value, which
    // a constructor does not allow.
    void start()
    {
        // The renderer takes over the device, so this pointer is only for looking and dangles once
        // the renderer is reset. A second call replaces it.
        mpDevice = new RecordingBufferDevice();
        mRenderer.emplace(mBus, mpDevice, mIds, mTime);
        RALSetupInfo setup;
        setup.antiAliasing = false;
        ASSERT_EQ(mRenderer->init(nullptr, setup, false), kRALResultOK);
    }

    ZKUMessageManager mBus;
    ZKUUniqueID mIds;
    ZKTimeProvider mClock;
    ZKUTimekeeper mTime{mClock, 0};
    RecordingBufferDevice* mpDevice = nullptr;
    // Declared last so that it is destroyed first, while the bus, the ids and the timekeeper it
    // was given still exist.
    std::optional<ZKRRenderer> mRenderer;
};

TEST_F(ZKRRendererBuffers, TheRendersStreamingBuffersStartEveryFrameAtTheBeginning)
{
    ASSERT_NE(mRenderer->getBufferMgr(), nullptr);
    ZKRStreamingVertexBuffer* vertices = ZKRStreamingVertexBuffer::instance();
    ZKRStreamingIndexBuffer* indices = ZKRStreamingIndexBuffer::instance();
    ASSERT_EQ(vertices, mRenderer->getStreamingVertexBuffer());
    ASSERT_EQ(indices, mRenderer->getStreamingIndexBuffer());
    EXPECT_EQ(mpDevice->buffersMade, 0u) << "made by the first lock, not at start";

    void* out = nullptr;
    unsigned short* indexOut = nullptr;
    // The return value is the index of the first free element, not a byte offset: ten vertices
    // start at 0, so the next one starts at 10.
    EXPECT_EQ(vertices->onLock(10, 12, out), 0);
    EXPECT_EQ(vertices->onLock(1, 12, out), 10);
    EXPECT_EQ(indices->onLock(6, indexOut), 0);
    ASSERT_TRUE(mRenderer->beginFrame());
    // Without the new frame this lock would have returned 11.
    EXPECT_EQ(vertices->onLock(1, 12, out), 0);
    EXPECT_EQ(indices->onLock(6, indexOut), 0);
    // Six indices of two bytes make the 12 bytes of the last lock. Starting again at 0 discards
    // the old contents instead of overwriting them.
    EXPECT_EQ(mpDevice->locks.back(), (BufferLock{0, 12, kBufferLock_Discard}));
    // In bytes: 524288 for the vertices, and 65535 indices of two bytes, or 131070, for the
    // indices.
    EXPECT_EQ(mpDevice->sizes, (std::vector<unsigned int>{0x80000, 0xFFFF * 2}));

    // Losing the device drops the streaming buffers; its reset makes new, empty ones.
    mRenderer->onDeviceLost();
    mRenderer->onDeviceReset();
    // Two buffers from the first locks and two replacements make four, counted before another lock
    // could have made them.
    EXPECT_EQ(mpDevice->buffersMade, 4u);
    EXPECT_EQ(vertices->onLock(1, 12, out), 0);
}

TEST_F(ZKRRendererBuffers, CatalogueEntriesAreMadeOnceAndOwnedByTheRenderer)
{
    struct Case
    {
        ZKRVertexDescription* (*get)();
        unsigned int size;
    };
    // The sizes add up from the parts: position 12, normal 12, tangent and binormal together 24,
    // colour 4, and 8 for each texture set. PNBDT0T1 is thus 12 + 12 + 24 + 4 + 16 = 68.
    Case const cases[] = {
        {GetZKRVertexP_VertexDesc, 12},         {GetZKRVertexPD_VertexDesc, 16},
        {GetZKRVertexPN_VertexDesc, 24},        {GetZKRVertexPND_VertexDesc, 28},
        {GetZKRVertexPNB_VertexDesc, 48},       {GetZKRVertexPNBD_VertexDesc, 52},
        {GetZKRVertexPT0_VertexDesc, 20},       {GetZKRVertexPDT0_VertexDesc, 24},
        {GetZKRVertexPNT0_VertexDesc, 32},      {GetZKRVertexPNDT0_VertexDesc, 36},
        {GetZKRVertexPNBT0_VertexDesc, 56},     {GetZKRVertexPNBDT0_VertexDesc, 60},
        {GetZKRVertexPT0T1_VertexDesc, 28},     {GetZKRVertexPDT0T1_VertexDesc, 32},
        {GetZKRVertexPNT0T1_VertexDesc, 40},    {GetZKRVertexPNDT0T1_VertexDesc, 44},
        {GetZKRVertexPNBT0T1_VertexDesc, 64},   {GetZKRVertexPNBDT0T1_VertexDesc, 68},
        {GetZKRVertexPT0T1T2_VertexDesc, 36},   {GetZKRVertexPDT0T1T2_VertexDesc, 40},
        {GetZKRVertexPNT0T1T2_VertexDesc, 48},  {GetZKRVertexPNDT0T1T2_VertexDesc, 52},
        {GetZKRVertexPNBT0T1T2_VertexDesc, 72}, {GetZKRVertexPNBDT0T1T2_VertexDesc, 76},
        {GetZKRVertex2DPDT0_VertexDesc, 20},    {GetZKRVertexSP_VertexDesc, 4},
        {GetZKRVertexSPD_VertexDesc, 8},        {GetZKRVertexSPD0D1_VertexDesc, 12},
    };
    for (Case const& c : cases)
    {
        ZKRVertexDescription* first = c.get();
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->getVertexSize(), c.size);
        EXPECT_EQ(c.get(), first);
        // Adding the components again on the second call would double the size, for example from
        // 12 to 24.
        EXPECT_EQ(first->getVertexSize(), c.size) << "components pushed once";
    }

    // A renderer that goes takes its entries along; the next one gets entries of its own.
    mRenderer.reset();
    // Without a renderer the getter returns null instead of making an entry nobody owns. Pointers
    // obtained earlier must not be used any more.
    EXPECT_EQ(GetZKRVertexPNT0_VertexDesc(), nullptr);
    start();
    ASSERT_NE(GetZKRVertexPNT0_VertexDesc(), nullptr);
    EXPECT_EQ(GetZKRVertexPNT0_VertexDesc()->getVertexSize(), 32u);
}

TEST_F(ZKRRendererBuffers, AMeshLayoutByItsTextureSetsColoursNormalsAndTangentFrame)
{
    struct Case
    {
        int sets;
        bool colour, normal, tangentFrame;
        ZKRVertexDescription* (*expected)();
    };
    // A tangent frame counts only together with normals, so the first row gets none. Set counts
    // outside 0 to 3 fall back to PNT0 whatever the flags say, as the rows with 4 and -1 show.
    Case const cases[] = {
        {1, true, false, true, GetZKRVertexPDT0_VertexDesc},
        {2, false, true, true, GetZKRVertexPNBT0T1_VertexDesc},
        {3, true, true, false, GetZKRVertexPNDT0T1T2_VertexDesc},
        {4, true, false, false, GetZKRVertexPNT0_VertexDesc},
        {-1, false, false, false, GetZKRVertexPNT0_VertexDesc},
        {0, false, false, false, GetZKRVertexP_VertexDesc},
    };
    for (Case const& c : cases)
    {
        // Compares addresses: the converter must return the shared catalogue entry, not an equal
        // copy.
        EXPECT_EQ(ZKRVertexConverter::SetupDecideVertexType(c.sets, c.colour, c.normal, c.tangentFrame),
                  c.expected())
            << c.sets;
    }
    // Position 12, normal 12, tangent and binormal 24 and two texture sets of 8 give 64.
    EXPECT_EQ(ZKRVertexConverter::SetupDecideVertexType(2, false, true, true)->getVertexSize(), 64u);
}

TEST_F(ZKRRendererBuffers, ChoosingALayoutMakesItsWholeFamily)
{
    using End = ZKRVertComponentEndList;
    using PD = ZKRVertexComposer<ZKRVertComponentPosition, ZKRVertexComposer<ZKRVertComponentColor0, End>>;
    using PNBD = ZKRVertexComposer<
        ZKRVertComponentPosition,
        ZKRVertexComposer<
            ZKRVertComponentNormal,
            ZKRVertexComposer<ZKRVertComponentTangent,
                              ZKRVertexComposer<ZKRVertComponentBinormal,
                                                ZKRVertexComposer<ZKRVertComponentColor0, End>>>>>;
    // The composers keep their descriptions in statics, so entries made under the previous
    // renderer have to go before the null checks mean anything.
    mRenderer.reset(); // a fresh renderer starts without entries
    start();
    EXPECT_EQ(PD::sVertexDesc, nullptr);
    EXPECT_EQ(PNBD::sVertexDesc, nullptr);
    // The arguments choose the plain position layout, yet its variants with colour, normal and
    // tangent frame are made along with it.
    ZKRVertexConverter::SetupDecideVertexType(0, false, false, false);
    EXPECT_EQ(PD::sVertexDesc, GetZKRVertexPD_VertexDesc());
    // Read straight from the static and not through the getter, which would make the entry itself.
    ASSERT_NE(PNBD::sVertexDesc, nullptr);
    EXPECT_EQ(PNBD::sVertexDesc->getVertexSize(), 52u);
}

TEST_F(ZKRRendererBuffers, ADescriptionTheDeviceCannotDeclareIsNotBound)
{
    ZKRVertexDescription const& layout = *GetZKRVertexPD_VertexDesc();
    EXPECT_TRUE(mRenderer->bind(layout));

    struct NoDescriptions : RecordingBufferDevice
    {
        // Stands for a device that cannot create any declaration. The rest of the recording device
        // stays as it is.
        IRALVertexDescription* createVertexDescription() override { return nullptr; }
    } device;
    // Static, so the lambda below can reach it without a capture.
    static std::vector<std::string> reports;
    OSStandInReportHandler const previous =
        OSStandInSetReportHandler([](char const* text) { reports.emplace_back(text); });
    ZKRVertexDescription orphan;
    EXPECT_FALSE(orphan.bind(device));
    // Put back before the assertions, since a failing one would leave the test with the handler
    // still installed.
    OSStandInSetReportHandler(previous);
    EXPECT_EQ(orphan.getRALDescription(device), nullptr);
    // Guards the access to the first report below.
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("not bound"), std::string::npos);
}
} // namespace
