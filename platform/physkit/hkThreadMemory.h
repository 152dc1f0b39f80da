#pragma once
#include <cstddef>

// The kit's memory. Every chunk is allocated with a size and a memory class and must be freed
// with the same two; a mismatch or an unknown pointer is reported and the chunk is kept.
class hkThreadMemory
{
public:
    static hkThreadMemory& getInstance();

    void* allocateChunk(int nbytes, int memoryClass);
    void deallocateChunk(void* p, int nbytes, int memoryClass);

    // Bytes allocated and not yet freed in one memory class.
    std::size_t getAllocatedBytes(int memoryClass) const;

private:
    hkThreadMemory() = default;
};
