#pragma once
#include "hkbase/hkBaseTypes.h"

#include <cstddef>

class hkPoolMemory;
class hkThreadMemory;

// Starts and stops the kit. While started, the kit's chunks come from the given thread memory
// (over its pool memory) and so do the simulation's own allocations, tagged
// HK_MEMORY_CLASS_DYNAMICS; kit reports also go to the output function.
class hkBaseSystem
{
public:
    using hkOutputFunc = void (*)(char const* text, void* user);

    // Takes a reference on the pool and on the thread memory. Fails, with a report, when the
    // kit is already started or either memory is missing.
    static hkResult init(hkPoolMemory* memory, hkThreadMemory* threadMemory, hkOutputFunc output, void* user);
    // Drops both references; allocations made before keep going back to their own memory.
    static hkResult quit();

    static bool isInitialized();
    static hkThreadMemory* getThreadMemory();
    static void output(char const* text);
};

// System memory, outside the pool: for the kit objects that hold the memory itself.
void* hkSystemMalloc(std::size_t size, std::size_t alignment);
void hkSystemFree(void* p);
