/*
 * Hands out memory chunks and records each live one in a single table that all thread memories
 * share under one lock. allocateChunk notes size, class and source pool; deallocateChunk checks
 * the caller's values against that record before the chunk goes back to its source. Records of
 * freed chunks move to a spare list for later allocations, until releaseCachedMemory empties it.
 */
#include "physkit/hkThreadMemory.h"

#include "physkit/hkBaseSystem.h"
#include "physkit/hkError.h"
#include "physkit/hkPoolMemory.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace
{
constexpr int kMemoryReport = 0x6B4D454D;

struct Chunk
{
    int size;
    int memoryClass;
    hkPoolMemory* pool; // null: host memory
};

struct Chunks
{
    std::mutex lock;
    std::map<void*, Chunk> live;
    // The records of freed chunks, reused for the next chunks so that the simulation's warm
    // allocations take no host memory for their bookkeeping.
    std::vector<std::map<void*, Chunk>::node_type> spare;
    std::map<int, std::size_t> bytes; // class -> bytes
};

Chunks& chunks()
{
    static Chunks c;
    return c;
}
} // namespace

hkThreadMemory::hkThreadMemory(hkPoolMemory* pool) : m_pool(pool)
{
    if (m_pool)
        m_pool->addReference();
}

hkThreadMemory::~hkThreadMemory()
{
    if (m_pool)
        m_pool->removeReference();
}

void* hkThreadMemory::operator new(std::size_t size)
{
    return hkSystemMalloc(size, 16);
}

void hkThreadMemory::operator delete(void* p)
{
    hkSystemFree(p);
}

hkThreadMemory& hkThreadMemory::getInstance()
{
    if (hkThreadMemory* installed = hkBaseSystem::getThreadMemory())
        return *installed;
    static hkThreadMemory host(nullptr);
    return host;
}

void* hkThreadMemory::allocateChunk(int nbytes, int memoryClass)
{
    if (nbytes <= 0)
        return nullptr;
    void* p = m_pool ? m_pool->allocateChunk(nbytes, memoryClass) : std::malloc(static_cast<std::size_t>(nbytes));
    if (!p)
        return nullptr;
    std::lock_guard<std::mutex> guard(chunks().lock);
    Chunk const chunk{nbytes, memoryClass, m_pool};
    if (chunks().spare.empty())
    {
        chunks().live[p] = chunk;
    }
    else
    {
        // A node's key may change only while it is outside a map, so the spare record is given its
        // new key here and then inserted without a host allocation.
        std::map<void*, Chunk>::node_type record = std::move(chunks().spare.back());
        chunks().spare.pop_back();
        record.key() = p;
        record.mapped() = chunk;
        chunks().live.insert(std::move(record));
    }
    chunks().bytes[memoryClass] += static_cast<std::size_t>(nbytes);
    return p;
}

void hkThreadMemory::deallocateChunk(void* p, int nbytes, int memoryClass)
{
    if (!p)
        return;
    std::unique_lock<std::mutex> guard(chunks().lock);
    auto found = chunks().live.find(p);
    if (found == chunks().live.end() || found->second.size != nbytes || found->second.memoryClass != memoryClass)
    {
        // Unlocked before reporting, since the mutex is not recursive and an error handler that
        // used chunks would deadlock.
        guard.unlock();
        std::string message = "chunk freed with size " + std::to_string(nbytes) + " and class " +
                              std::to_string(memoryClass) + " that do not match its allocation";
        hkError::report(kMemoryReport, message.c_str());
        return;
    }
    // Read now because extract invalidates the iterator. The recorded pool is used, not m_pool, so
    // a chunk may be freed through another thread memory.
    hkPoolMemory* pool = found->second.pool;
    chunks().bytes[memoryClass] -= static_cast<std::size_t>(nbytes);
    // The record must leave the table before the memory is freed: another thread could be given
    // the same address at once and would record it while the old entry stood.
    chunks().spare.push_back(chunks().live.extract(found));
    guard.unlock();
    if (pool)
        pool->deallocateChunk(p, nbytes, memoryClass);
    else
        std::free(p);
}

void hkThreadMemory::releaseCachedMemory()
{
    std::lock_guard<std::mutex> guard(chunks().lock);
    chunks().spare.clear();
    chunks().spare.shrink_to_fit();
}

void hkThreadMemory::setStackArea(void* buffer, int nbytes)
{
    m_stack = buffer;
    m_stackSize = buffer ? nbytes : 0;
}

// The total covers chunks from every thread memory, as the table is shared; a class with no entry
// gives 0.
std::size_t hkThreadMemory::getAllocatedBytes(int memoryClass) const
{
    std::lock_guard<std::mutex> guard(chunks().lock);
    auto found = chunks().bytes.find(memoryClass);
    return found == chunks().bytes.end() ? 0 : found->second;
}
