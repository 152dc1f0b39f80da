/*
 * Checks how a particle stream lays out its named channels in one record per particle, and what
 * happens to the records when it grows or swaps them. Channels are requested first and allocate
 * then places them. The returned channel pointers are kept across allocate and read through
 * afterwards.
 */
#include "core/math/ZKUColor.h"
#include "core/math/ZKUVector3.h"
#include "render/particle/ZKRParticleStream.h"
#include "support/HostAllocations.h"

#include <gtest/gtest.h>

// The requests come in mixed order. Colour takes bytes 0 to 15, position 16 to 27, life and size 4
// bytes each, and the tile byte sits at 36. That makes 37 bytes, raised to a stride of 40, so the
// second tile is at 76.
TEST(ZKRParticleStreamTest, ChannelsAreLaidOutWidestFirstWithTheStrideRaisedToFourBytes)
{
    ZKRParticleStream stream;
    auto* const life = stream.getAsOutput<float>("life");
    auto* const tile = stream.getAsOutput<unsigned char>("tileu");
    auto* const position = stream.getAsOutput<ZKUVector3>("position");
    auto* const size = stream.getAsOutput<float>("size");
    auto* const colour = stream.getAsOutput<ZKUColor>("color");
    unsigned long const hostBefore = hostAllocations();
    ASSERT_TRUE(stream.allocate(100));
    EXPECT_EQ(hostAllocations(), hostBefore) << "laying the channels out takes nothing from the host heap";
    EXPECT_EQ(stream.getStride(), 40u);
    auto const offset = [&](void const* element) { return static_cast<unsigned char const*>(element) - reinterpret_cast<unsigned char const*>(&(*colour)[0]); };
    EXPECT_EQ(offset(&(*position)[0]), 16);
    EXPECT_EQ(offset(&(*life)[0]), 28);
    EXPECT_EQ(offset(&(*size)[0]), 32) << "channels of one width keep the order they were added in";
    EXPECT_EQ(offset(&(*tile)[0]), 36);
    EXPECT_EQ(offset(&(*tile)[1]), 40 + 36);
}

TEST(ZKRParticleStreamTest, GrowingKeepsTheRecordsAndOnlyConstantChannelsStoreNothing)
{
    ZKRParticleStream constantOnly;
    auto const* const time = constantOnly.getAsInput<float>("time", 0.5f);
    constantOnly.getAsInput<float>("time", 1.0f);
    // Nobody writes this channel, so there is nothing to store: allocate returns false, and any
    // index reads the shared default without a buffer.
    EXPECT_FALSE(constantOnly.allocate(100));
    EXPECT_EQ(constantOnly.getCapacity(), 0u);
    EXPECT_EQ((*time)[0], 1.0f) << "the last default asked for is what every particle reads";
    EXPECT_EQ((*time)[57], 1.0f);

    ZKRParticleStream stream;
    // The default of 3 is dropped once the same name is requested as output.
    stream.getAsInput<float>("size", 3.0f);
    auto* const size = stream.getAsOutput<float>("size");
    ASSERT_TRUE(stream.allocate(100));
    EXPECT_EQ((*size)[0], 0.0f) << "a channel someone writes is per-particle and new records are zero";
    for (int i = 0; i < 100; ++i)
    {
        (*size)[i] = static_cast<float>(i);
    }
    ASSERT_TRUE(stream.allocate(200));
    EXPECT_EQ(stream.getCapacity(), 200u);
    EXPECT_EQ((*size)[99], 99.0f);
    EXPECT_EQ((*size)[150], 0.0f);
    EXPECT_TRUE(stream.allocate(150)) << "a stream never shrinks";
    EXPECT_EQ(stream.getCapacity(), 200u);

    stream.swapAllChannels(3, 7);
    EXPECT_EQ((*size)[3], 7.0f);
    EXPECT_EQ((*size)[7], 3.0f);
}
