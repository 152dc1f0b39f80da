#pragma once

// Where a string's buffer comes from and goes back to.
class IZKStringAllocator
{
public:
    virtual ~IZKStringAllocator() = default;
    // A buffer of at least count units of unitSize bytes. count is raised to what the buffer holds
    // (a multiple of 4) and written back. Null when this allocator cannot serve the request.
    virtual void* alloc(unsigned long& count, unsigned long unitSize) = 0;
    // Null is ignored.
    virtual void dealloc(void* p) = 0;
    // Takes p back together with whatever else the allocator handed out to its one user.
    virtual void resetAllMyMemory(void* p) = 0;
};
