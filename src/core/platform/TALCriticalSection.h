#pragma once

class ISALMemoryAllocator;

// A lock that its owner may enter again; enter and leave must pair.
class TALCriticalSection
{
public:
    // Takes its memory straight from `allocator` (bucket 78), so that it can serve the memory
    // manager before the memory manager exists.
    static TALCriticalSection* createCriticalSection(ISALMemoryAllocator* allocator);
    // Destroys one; null is ignored.
    static void deleteThis(TALCriticalSection* section);

    virtual ~TALCriticalSection() = default;
    virtual void enterCriticalSection() = 0;
    virtual void leaveCriticalSection() = 0;

    static void operator delete(void* p);
};
