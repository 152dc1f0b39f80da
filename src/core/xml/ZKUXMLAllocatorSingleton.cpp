/*
 * Holds the slot itself and empties it, handing back the previous allocator.
 */
#include "core/xml/ZKUXMLAllocatorSingleton.h"

IZKUXMLAllocator* ZKUXMLAllocatorSingleton::spAllocator = nullptr;

IZKUXMLAllocator* ZKUXMLAllocatorSingleton::clear()
{
    IZKUXMLAllocator* const previous = spAllocator;
    spAllocator = nullptr;
    return previous;
}
