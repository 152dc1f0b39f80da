#pragma once

// Supplies the memory of property-map objects: one slot large enough for a ZKPropertyMap per
// allocate. The service layer installs one before the first map is made and removes it at
// shutdown; without one, maps take their memory from the memory manager.
class IZKPropertyMapAllocator
{
public:
    static IZKPropertyMapAllocator* sSingleton;

    virtual ~IZKPropertyMapAllocator() = default;
    // Null when no memory can be had.
    virtual void* allocate() = 0;
    // Takes back any block that allocate gave; null is ignored.
    virtual void deallocate(void* p) = 0;
    virtual void outputStats() = 0;
};
