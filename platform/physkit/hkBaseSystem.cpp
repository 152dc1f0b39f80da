#include "physkit/hkBaseSystem.h"

#include "physkit/hkError.h"
#include "physkit/hkMemoryClass.h"
#include "physkit/hkPoolMemory.h"
#include "physkit/hkThreadMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdlib>

namespace
{
constexpr int kBaseSystemReport = 0x6B424153;

struct BaseSystem
{
    hkPoolMemory* pool = nullptr;
    hkThreadMemory* threadMemory = nullptr;
    hkBaseSystem::hkOutputFunc output = nullptr;
    void* user = nullptr;
};

BaseSystem& baseSystem()
{
    static BaseSystem s;
    return s;
}

// The simulation frees without a size, so each block starts with a header naming its size and
// the thread memory it came from, or no memory for a block taken from the system while the kit is
// not started. 16 bytes keep the block's own alignment.
struct BlockHeader
{
    hkThreadMemory* memory;
    int size;
};
constexpr std::size_t kHeaderSize = 16;
static_assert(sizeof(BlockHeader) <= kHeaderSize);

void* allocateForSimulation(std::size_t size)
{
    hkThreadMemory* memory = hkBaseSystem::isInitialized() ? &hkThreadMemory::getInstance() : nullptr;
    int const total = static_cast<int>(size + kHeaderSize);
    auto* block = static_cast<unsigned char*>(
        memory ? memory->allocateChunk(total, HK_MEMORY_CLASS_DYNAMICS) : std::malloc(size + kHeaderSize));
    if (!block)
        return nullptr;
    *reinterpret_cast<BlockHeader*>(block) = {memory, total};
    return block + kHeaderSize;
}

void freeForSimulation(void* p)
{
    if (!p)
        return;
    unsigned char* block = static_cast<unsigned char*>(p) - kHeaderSize;
    BlockHeader const header = *reinterpret_cast<BlockHeader*>(block);
    if (header.memory)
        header.memory->deallocateChunk(block, header.size, HK_MEMORY_CLASS_DYNAMICS);
    else
        std::free(block);
}

// The simulation's allocator is ours from before the first object is made, so an object made
// before the kit starts (a scene file loaded early) is freed the way it was taken, whenever it goes.
struct SimulationAllocatorInstaller
{
    SimulationAllocatorInstaller() { btAlignedAllocSetCustom(&allocateForSimulation, &freeForSimulation); }
} const sSimulationAllocatorInstaller;
} // namespace

hkResult hkBaseSystem::init(hkPoolMemory* memory, hkThreadMemory* threadMemory, hkOutputFunc output, void* user)
{
    if (isInitialized() || !memory || !threadMemory)
    {
        hkError::report(kBaseSystemReport, "the kit is already started or was given no memory");
        return HK_FAILURE;
    }
    memory->addReference();
    threadMemory->addReference();
    baseSystem() = {memory, threadMemory, output, user};
    return HK_SUCCESS;
}

hkResult hkBaseSystem::quit()
{
    if (!isInitialized())
    {
        hkError::report(kBaseSystemReport, "the kit was stopped without being started");
        return HK_FAILURE;
    }
    BaseSystem const was = baseSystem();
    baseSystem() = {};
    was.threadMemory->removeReference();
    was.pool->removeReference();
    return HK_SUCCESS;
}

bool hkBaseSystem::isInitialized()
{
    return baseSystem().pool != nullptr;
}

hkThreadMemory* hkBaseSystem::getThreadMemory()
{
    return baseSystem().threadMemory;
}

void hkBaseSystem::output(char const* text)
{
    if (baseSystem().output)
        baseSystem().output(text, baseSystem().user);
}

void* hkSystemMalloc(std::size_t size, std::size_t alignment)
{
    return std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
}

void hkSystemFree(void* p)
{
    std::free(p);
}
