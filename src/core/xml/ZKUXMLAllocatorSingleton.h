#pragma once
#include "core/memory/ZKMemory.h"
#include "core/xml/IZKUXMLAllocator.h"

#include <cstddef>

// The process-wide slot of the XML allocator. It must hold the same allocator from before the
// first node is made until after the last one is destroyed: blocks go back to whichever allocator
// the slot holds at that time. While the slot is empty, blocks come from the memory manager.
class ZKUXMLAllocatorSingleton
{
public:
    static IZKUXMLAllocator* get() { return spAllocator; }
    static void set(IZKUXMLAllocator* allocator) { spAllocator = allocator; }
    // Empties the slot; returns the allocator it held.
    static IZKUXMLAllocator* clear();

    // One block from the installed allocator's operation, or size bytes from the memory manager
    // when the slot is empty. Used by the node classes' operator new and delete, once per node;
    // the operation is a template argument, so that it is called as a plain virtual function.
    template <void* (IZKUXMLAllocator::*Allocate)()> static void* allocate(std::size_t size)
    {
        return spAllocator != nullptr ? (spAllocator->*Allocate)() : zkAllocateMemory(size, kAllocBucketXML);
    }
    // Null is ignored.
    template <void (IZKUXMLAllocator::*Deallocate)(void*)> static void deallocate(void* p)
    {
        if (spAllocator != nullptr)
        {
            if (p != nullptr)
            {
                (spAllocator->*Deallocate)(p);
            }
        }
        else
        {
            zkDeallocateMemory(p);
        }
    }

private:
    static IZKUXMLAllocator* spAllocator;
};
