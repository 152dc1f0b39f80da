#include "physkit/hkThreadMemory.h"

#include "physkit/hkError.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace
{
constexpr int kMemoryReport = 0x6B4D454D;

struct Chunks
{
    std::mutex lock;
    std::map<void*, std::pair<int, int>> live; // pointer -> size, class
    std::map<int, std::size_t> bytes;          // class -> bytes
};

Chunks& chunks()
{
    static Chunks c;
    return c;
}
} // namespace

hkThreadMemory& hkThreadMemory::getInstance()
{
    static hkThreadMemory memory;
    return memory;
}

void* hkThreadMemory::allocateChunk(int nbytes, int memoryClass)
{
    if (nbytes <= 0)
        return nullptr;
    void* p = std::malloc(static_cast<std::size_t>(nbytes));
    if (!p)
        return nullptr;
    std::lock_guard<std::mutex> guard(chunks().lock);
    chunks().live[p] = {nbytes, memoryClass};
    chunks().bytes[memoryClass] += static_cast<std::size_t>(nbytes);
    return p;
}

void hkThreadMemory::deallocateChunk(void* p, int nbytes, int memoryClass)
{
    if (!p)
        return;
    std::unique_lock<std::mutex> guard(chunks().lock);
    auto found = chunks().live.find(p);
    if (found == chunks().live.end() || found->second != std::make_pair(nbytes, memoryClass))
    {
        guard.unlock();
        std::string message = "chunk freed with size " + std::to_string(nbytes) + " and class " +
                              std::to_string(memoryClass) + " that do not match its allocation";
        hkError::report(kMemoryReport, message.c_str());
        return;
    }
    chunks().bytes[memoryClass] -= static_cast<std::size_t>(nbytes);
    chunks().live.erase(found);
    guard.unlock();
    std::free(p);
}

std::size_t hkThreadMemory::getAllocatedBytes(int memoryClass) const
{
    std::lock_guard<std::mutex> guard(chunks().lock);
    auto found = chunks().bytes.find(memoryClass);
    return found == chunks().bytes.end() ? 0 : found->second;
}
