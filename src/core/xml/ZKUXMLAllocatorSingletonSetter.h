#pragma once
#include "core/xml/ZKUXMLAllocatorSingleton.h"

// Installs an allocator for the scope's lifetime; at its end the slot is emptied, not restored.
class ZKUXMLAllocatorSingletonSetter
{
public:
    explicit ZKUXMLAllocatorSingletonSetter(IZKUXMLAllocator* allocator)
    {
        ZKUXMLAllocatorSingleton::set(allocator);
    }
    ~ZKUXMLAllocatorSingletonSetter() { ZKUXMLAllocatorSingleton::set(nullptr); }
    ZKUXMLAllocatorSingletonSetter(ZKUXMLAllocatorSingletonSetter const&) = delete;
    ZKUXMLAllocatorSingletonSetter& operator=(ZKUXMLAllocatorSingletonSetter const&) = delete;
};
