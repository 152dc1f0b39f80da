#pragma once
#include "physkit/hkReferencedObject.h"

// The memory the kit's chunks come from. A subclass routes chunks elsewhere (the engine sends
// each memory class to one of its buckets); the chunks here are 16-byte aligned host blocks.
class hkPoolMemory : public hkReferencedObject
{
public:
    explicit hkPoolMemory(int numBuckets = 16);

    virtual void* allocateChunk(int nbytes, int memoryClass);
    virtual void deallocateChunk(void* p, int nbytes, int memoryClass);

    // Chunks go straight to allocateChunk and back, so there are no pages or blocks to tidy;
    // these tidy-up calls are kept for the callers that ask for them.
    void optimize() {}
    void freeRuntimeBlocks() {}
    void garbageCollect() {}
    void releaseUnusedPagesToSystemMemory() {}

    int getNumBuckets() const { return m_numBuckets; }

private:
    int m_numBuckets;
};
