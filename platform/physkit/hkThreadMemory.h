#pragma once
#include "physkit/hkReferencedObject.h"

#include <cstddef>

class hkPoolMemory;

// The kit's per-thread memory. Every chunk is allocated with a size and a memory class and must
// be freed with the same two; a mismatch or an unknown pointer is reported and the chunk is kept.
// Chunks come from the pool memory the thread memory was made over (host memory without one),
// and always go back to the pool they came from.
class hkThreadMemory : public hkReferencedObject
{
public:
    explicit hkThreadMemory(hkPoolMemory* pool);
    ~hkThreadMemory() override;

    // Made in system memory (hkSystemMalloc) and given back there when the last reference goes.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t, void* place) { return place; }
    static void operator delete(void* p);

    // The thread memory the base system was started with, else one over host memory.
    static hkThreadMemory& getInstance();

    void* allocateChunk(int nbytes, int memoryClass);
    void deallocateChunk(void* p, int nbytes, int memoryClass);

    // The thread's stack block; the owner allocates it and clears it before freeing it.
    void setStackArea(void* buffer, int nbytes);
    void* getStackArea() const { return m_stack; }
    int getStackSize() const { return m_stackSize; }

    // Gives back to the host the bookkeeping kept from freed chunks for the next ones.
    void releaseCachedMemory();

    // Bytes allocated and not yet freed in one memory class.
    std::size_t getAllocatedBytes(int memoryClass) const;

private:
    hkPoolMemory* m_pool;
    void* m_stack = nullptr;
    int m_stackSize = 0;
};
