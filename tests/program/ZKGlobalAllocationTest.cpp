// The game program's global operator new and delete go through the memory manager's buckets.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryOperators.h"

#include "console/GX.h"
#include "soundkit/SoundKitRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
MemAllocatorWii& consoleAllocator()
{
    return *static_cast<MemAllocatorWii*>(IZKMemoryManager::getInstance()->getMemoryAllocator());
}

long consoleHeapsFree()
{
    long bytes = 0;
    for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
        bytes += consoleAllocator().getHeap(heap).getFreeMemory();
    return bytes;
}

TEST(GlobalAllocationTest, PlainNewUsesBucket78AndBucketedNewItsBucket)
{
    MemAllocatorWii::MemHeap const& general2 = consoleAllocator().getHeap(MemAllocatorWii::kGeneral2);
    unsigned int const before = general2.getFreeMemory();

    auto* single = new std::string(200, 'x');
    auto* array = new int[300];
    EXPECT_EQ(consoleAllocator().findHeap(single), MemAllocatorWii::kGeneral2);
    EXPECT_EQ(consoleAllocator().findHeap(array), MemAllocatorWii::kGeneral2);
    EXPECT_EQ(consoleAllocator().findHeap(single->data()), MemAllocatorWii::kGeneral2);

    auto* frame = new (kAllocBucketFrame) char[100];
    EXPECT_EQ(consoleAllocator().findHeap(frame), MemAllocatorWii::kFrame1);

    delete single;
    delete[] array;
    delete[] frame;
    EXPECT_EQ(general2.getFreeMemory(), before);
}

TEST(GlobalAllocationTest, StandardContainersLiveInTheConsoleHeaps)
{
    std::vector<std::unique_ptr<int>> values;
    for (int i = 0; i < 1000; ++i)
        values.push_back(std::make_unique<int>(i));
    EXPECT_TRUE(zkOwnsMemory(values.data()));
    EXPECT_TRUE(zkOwnsMemory(values.back().get()));
}

// The graphics processor has its own frame buffer, FIFO and texture cache: the stand-in's frame
// buffer, vertex stream and decoded textures (megabytes) take nothing from the game's heaps.
TEST(GlobalAllocationTest, TheGraphicsStandInsBuffersStayOutOfTheConsoleHeaps)
{
    std::vector<unsigned char> image(256 * 256 * 4);
    long const before = consoleHeapsFree();
    GXInit(nullptr, 0);
    GXTexObj texture;
    GXInitTexObj(&texture, image.data(), 256, 256, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    EXPECT_LT(before - consoleHeapsFree(), 64l * 1024);
}

// The sound kit stand-in's call record only serves tests: a long run's calls (megabytes of text
// with twenty animals) take nothing from the game's heaps, and the record still reads back whole.
TEST(GlobalAllocationTest, TheSoundKitStandInsCallRecordStaysOutOfTheConsoleHeaps)
{
    std::string const call = "object 1234567 listener 0 obstruction 0.25 occlusion 0.5";
    SoundKitRecorder::clear();
    long const before = consoleHeapsFree();
    for (int i = 0; i < 20000; ++i)
        SoundKitRecorder::record(call);
    EXPECT_LT(before - consoleHeapsFree(), 1024l);
    std::vector<std::string> const calls = SoundKitRecorder::calls();
    ASSERT_EQ(calls.size(), 20000u);
    EXPECT_EQ(calls.front(), call);
    EXPECT_EQ(calls.back(), call);
    SoundKitRecorder::clear();
}

TEST(GlobalAllocationTest, TemporaryFileNamesAreNeverHandedOut)
{
    char buffer[64];
    EXPECT_EQ(tmpnam(buffer), nullptr);
}
} // namespace
