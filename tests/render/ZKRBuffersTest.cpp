/*
 * Checks how streaming and static vertex and index buffers turn requests into device buffers, byte
 * ranges and handles. A test asks a buffer for room, then compares the returned index and the lock
 * that reached the recording device shared through the fixture. Streaming buffers hand out
 * consecutive ranges and start over at zero when the next one does not fit, while static buffers
 * come from a manager that gives them handles. Switches on the device make creation or sizing
 * fail, to show what the caller gets then.
 */
#include "RecordingBufferDevice.h"
#include "render/ZKRBufferManager.h"
#include "render/ZKRStaticIB.h"
#include "render/ZKRStaticVB.h"
#include "render/ZKRStreamingIndexBuffer.h"
#include "render/ZKRStreamingVertexBuffer.h"
#include "render/ZKRVertComponents.h"
#include "render/ZKRVertexDescription.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace
{
class ZKRBuffers : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for every test, so counts and lock lists start out empty.
    RecordingBufferDevice mDevice;
};

TEST_F(ZKRBuffers, StreamingVerticesFollowOneAnotherAlignedToTheirStrideAndWrapToTheStart)
{
    ZKRStreamingVertexBuffer buffer(mDevice);
    buffer.setBufferSize(ZKRStreamingVertexBuffer::kDefaultSize);
    EXPECT_EQ(mDevice.buffersMade, 0u); // the current size changes nothing
    buffer.setBufferSize(1000);
    void* out = nullptr;
    EXPECT_EQ(buffer.onLock(100, 1, out), 0);
    // The 100 bytes in use are rounded up to the next multiple of 24, which is 120, so the range
    // starts at vertex 120 / 24 = 5. It overlaps nothing handed out before, hence the no-overwrite
    // lock.
    EXPECT_EQ(buffer.onLock(3, 24, out), 5);
    EXPECT_EQ(buffer.onLock(40, 24, out), 0); // 192 + 960 passes 1000
    // 960 + 24 would still fit in 1000, so it is the rewind that sends the next lock back to byte
    // 0 with a discard.
    buffer.rewind();
    EXPECT_EQ(buffer.onLock(2, 12, out), 0);
    EXPECT_EQ(mDevice.locks, (std::vector<BufferLock>{{0, 100, kBufferLock_Discard},
                                                      {120, 72, kBufferLock_NoOverwrite},
                                                      {0, 960, kBufferLock_Discard},
                                                      {0, 24, kBufferLock_Discard}}));

    EXPECT_EQ(buffer.onLock(100, 24, out), 0); // larger than the buffer: replaced by one that fits
    EXPECT_EQ(buffer.getBufferSize(), 2400);
    EXPECT_EQ(mDevice.sizes.back(), 2400u);
    EXPECT_NE(out, nullptr);
}

TEST_F(ZKRBuffers, MalformedStreamingRequestsAreRefused)
{
    ZKRStreamingVertexBuffer vertices(mDevice);
    ZKRStreamingIndexBuffer indices(mDevice);
    struct Case
    {
        int count, stride;
    };
    // In order: no stride, a negative count, a byte size beyond the range of int, and a negative
    // stride.
    for (Case const c : {Case{3, 0}, Case{-1, 12}, Case{INT_MAX / 2, 12}, Case{3, -4}})
    {
        // Starts out non-null, so the check below sees that a refusal clears it.
        void* out = &vertices;
        EXPECT_EQ(vertices.onLock(c.count, c.stride, out), -1);
        EXPECT_EQ(out, nullptr);
    }
    for (int count : {0, -3, INT_MAX})
    {
        unsigned short* out = nullptr;
        EXPECT_EQ(indices.onLock(count, out), -1);
        EXPECT_EQ(out, nullptr);
    }
    EXPECT_TRUE(mDevice.locks.empty());
    EXPECT_EQ(vertices.getBufferSize(), ZKRStreamingVertexBuffer::kDefaultSize);

    // Three vertices fit the default size. The failure comes from the device buffer, which is not
    // made until a lock needs it.
    mDevice.failCreation = true;
    void* out = nullptr;
    EXPECT_EQ(vertices.onLock(3, 12, out), -1);
    EXPECT_EQ(out, nullptr);
}

TEST_F(ZKRBuffers, StreamingIndicesFollowOneAnotherAndWrap)
{
    ZKRStreamingIndexBuffer buffer(mDevice);
    buffer.setNumIndices(10);
    unsigned short* out = nullptr;
    EXPECT_EQ(buffer.onLock(6, out), 0);
    EXPECT_EQ(buffer.onLock(3, out), 6);
    // Nine indices are used and 9 + 3 passes 10, so the range starts over. The lock list counts
    // bytes, two to an index.
    EXPECT_EQ(buffer.onLock(3, out), 0);
    EXPECT_EQ(mDevice.locks, (std::vector<BufferLock>{{0, 12, kBufferLock_Discard},
                                                      {12, 6, kBufferLock_NoOverwrite},
                                                      {0, 6, kBufferLock_Discard}}));
    EXPECT_EQ(buffer.onLock(12, out), 0);
    EXPECT_EQ(buffer.getNumIndices(), 12);
}

TEST_F(ZKRBuffers, StaticBuffersAreMadeWholeOrNotAtAllAndHandlesAreReused)
{
    ZKRVertexDescription description;
    description.pushComponent(ZKRVertComponentPosition::description());
    // Declared before the buffers it makes and so destroyed after them, since deleting a buffer
    // frees its handle in the manager.
    ZKRBufferManager manager(mDevice);
    EXPECT_EQ(manager.createStaticVB(description, 0, false), nullptr);
    EXPECT_EQ(mDevice.buffersMade, 0u);

    std::unique_ptr<ZKRStaticVB> first(manager.createStaticVB(description, 4, false));
    std::unique_ptr<ZKRStaticVB> second(manager.createStaticVB(description, 4, false));
    ASSERT_TRUE(first && second);
    // A position is three floats, 12 bytes, so four vertices take 48.
    EXPECT_EQ(mDevice.sizes, (std::vector<unsigned int>{48, 48}));
    ZKRBufferManager::Handle const freed = first->getHandle();
    first.reset();
    EXPECT_EQ(manager.getHardwareVB(freed), nullptr);
    std::unique_ptr<ZKRStaticVB> third(manager.createStaticVB(description, 2, false));
    EXPECT_EQ(third->getHandle(), freed);
    EXPECT_EQ(third->lockPrivate(1, 2, kBufferLock_Default), nullptr); // past its vertices
    EXPECT_NE(third->lockPrivate(1, 1, kBufferLock_Default), nullptr);
    EXPECT_EQ(mDevice.locks.back(), (BufferLock{12, 12, kBufferLock_Default}));

    std::unique_ptr<ZKRStaticIB> indices(manager.createStaticIB(6, false));
    ASSERT_TRUE(indices);
    EXPECT_EQ(mDevice.sizes.back(), 12u);
    EXPECT_EQ(indices->lockPrivate(0, 0, kBufferLock_Default), nullptr);

    // A failure to size counts like a failure to create: the caller gets null, not a buffer
    // without storage.
    mDevice.failSizing = true;
    EXPECT_EQ(manager.createStaticVB(description, 4, false), nullptr);
    EXPECT_EQ(manager.createStaticIB(4, false), nullptr);
    mDevice.failSizing = false;
    mDevice.failCreation = true;
    EXPECT_EQ(manager.createStaticIB(4, false), nullptr);
}
} // namespace
