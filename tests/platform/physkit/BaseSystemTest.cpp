/*
 * Checks the start and shutdown of the base system, where its memory goes, and how timed sections
 * are recorded. A pool that keeps a byte balance per memory class is installed at start, so a
 * balance back at zero shows that everything taken was returned.
 */
#include "SceneFileTestSupport.h"
#include "hkbase/hkMonitorStream.h"
#include "physkit/hkBaseSystem.h"
#include "physkit/hkMemoryClass.h"
#include "physkit/hkPoolMemory.h"
#include "physkit/hkThreadMemory.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Counts the bytes of each memory class it serves, as the engine's buckets would.
class CountingPool : public hkPoolMemory
{
public:
    void* allocateChunk(int nbytes, int memoryClass) override
    {
        // Adds the requested size; a class not seen before starts at zero in the map.
        bytes[memoryClass] += nbytes;
        return hkPoolMemory::allocateChunk(nbytes, memoryClass);
    }
    void deallocateChunk(void* p, int nbytes, int memoryClass) override
    {
        bytes[memoryClass] -= nbytes;
        hkPoolMemory::deallocateChunk(p, nbytes, memoryClass);
    }
    std::map<int, int> bytes;
};

// The user pointer must be the std::string that was handed to init.
void collectLines(char const* text, void* user)
{
    static_cast<std::string*>(user)->append(text);
}
} // namespace

TEST(BaseSystemTest, ChunksAndTheSimulationsOwnAllocationsLandInThePool)
{
    auto* pool = new CountingPool;
    auto* threadMemory = new (hkSystemMalloc(sizeof(hkThreadMemory), 16)) hkThreadMemory(pool);
    std::string output;
    ASSERT_EQ(hkBaseSystem::init(pool, threadMemory, &collectLines, &output), HK_SUCCESS);
    // Released only after init, which by then holds its own references; the pool is still read
    // below until quit.
    threadMemory->removeReference();
    pool->removeReference();

    void* stack = hkThreadMemory::getInstance().allocateChunk(0x40000, HK_MEMORY_CLASS_BASE);
    hkThreadMemory::getInstance().setStackArea(stack, 0x40000);
    EXPECT_EQ(pool->bytes[HK_MEMORY_CLASS_BASE], 0x40000);
    {
        auto* world = new hkpWorld(hkpWorldCinfo());
        auto* shape = new hkpSphereShape(1.0f);
        // World and shape are both alive here, so the class must hold bytes; once both are
        // released it has to return to zero.
        EXPECT_GT(pool->bytes[HK_MEMORY_CLASS_DYNAMICS], 0);
        shape->removeReference();
        world->removeReference();
    }
    EXPECT_EQ(pool->bytes[HK_MEMORY_CLASS_DYNAMICS], 0);

    {
        KitReports reports;
        // A second start is refused. Its message still reaches the first start's output string,
        // although this call passes no output function.
        EXPECT_EQ(hkBaseSystem::init(pool, threadMemory, nullptr, nullptr), HK_FAILURE);
        EXPECT_EQ(reports.messages.size(), 1u);
    }
    EXPECT_NE(output.find("already started"), std::string::npos);

    // The stack area is withdrawn before its chunk is freed, so the thread memory doesn't keep
    // pointing at freed memory.
    hkThreadMemory::getInstance().setStackArea(nullptr, 0);
    hkThreadMemory::getInstance().deallocateChunk(stack, 0x40000, HK_MEMORY_CLASS_BASE);
    EXPECT_EQ(pool->bytes[HK_MEMORY_CLASS_BASE], 0);
    EXPECT_EQ(hkBaseSystem::quit(), HK_SUCCESS);
    EXPECT_FALSE(hkBaseSystem::isInitialized());
}

// A timed section is written only when its begin, its end and the ends of the sections still open
// all fit; a thread's stream has no room until it is given some.
TEST(BaseSystemTest, TheTimerStreamWritesWholeSectionsOnlyWhileTheyFit)
{
    hkMonitorStream& stream = hkMonitorStream::getInstance();
    {
        hkMonitorTimer const unasked("unasked");
    }
    EXPECT_TRUE(stream.getMarkers().empty());
    // The outer section takes a begin and reserves its end, 2 of 3 places. The inner one would
    // need 2 more, so it is dropped whole.
    stream.resize(3);
    {
        hkMonitorTimer const outer("outer");
        hkMonitorTimer const inner("inner");
    }
    // Copied out before the stream is resized to 0; an end marker's null name becomes an empty
    // string.
    std::vector<std::pair<hkMonitorStream::Kind, std::string>> written;
    for (hkMonitorStream::Marker const& marker : stream.getMarkers())
    {
        written.emplace_back(marker.kind, marker.name != nullptr ? marker.name : "");
    }
    stream.resize(0);
    EXPECT_EQ(written, (std::vector<std::pair<hkMonitorStream::Kind, std::string>>{
                           {hkMonitorStream::Kind::Begin, "outer"}, {hkMonitorStream::Kind::End, ""}}))
        << "the inner section would have left no room for the outer one's end";
}
