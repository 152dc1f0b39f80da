// The game program's global operator new and delete go through the memory manager's buckets.
#include "core/memory/IZKMemoryManager.h"
#include "core/memory/MemAllocatorWii.h"
#include "core/memory/ZKMemoryOperators.h"

#include "console/GX.h"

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
    auto const free = []
    {
        unsigned long bytes = 0;
        for (int heap = 0; heap < MemAllocatorWii::kNumHeaps; ++heap)
            bytes += consoleAllocator().getHeap(heap).getFreeMemory();
        return bytes;
    };
    unsigned long const before = free();
    GXInit(nullptr, 0);
    GXTexObj texture;
    GXInitTexObj(&texture, image.data(), 256, 256, GX_TF_RGBA8, GX_CLAMP, GX_CLAMP, GX_FALSE);
    EXPECT_LT(before - free(), 64ul * 1024);
}

TEST(GlobalAllocationTest, TemporaryFileNamesAreNeverHandedOut)
{
    char buffer[64];
    EXPECT_EQ(tmpnam(buffer), nullptr);
}
} // namespace
