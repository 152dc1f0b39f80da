/*
 * Leaves cache maintenance empty and copies locked-cache loads before returning.
 */
#include "console/OS.h"

#include <cstring>

void DCFlushRange(void*, u32) {}
void DCFlushRangeNoSync(void*, u32) {}
void DCStoreRange(void*, u32) {}
void DCInvalidateRange(void*, u32) {}

void LCLoadBlocks(void* destination, void const* source, u32 blocks)
{
    if (destination == nullptr || source == nullptr)
    {
        OSReport("LCLoadBlocks: null address, nothing copied\n");
        return;
    }
    // A count of 0 copies 128 * 32 = 4096 bytes, and the two ranges may overlap.
    std::memmove(destination, source, static_cast<std::size_t>(blocks == 0 ? 128 : blocks) * 32);
}

u32 LCQueueLength()
{
    return 0;
}

void LCQueueWait(u32) {}
