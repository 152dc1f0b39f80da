#pragma once
// The sound kit's memory manager: its pools are set up once before the kit starts.
#include "soundkit/AkTypes.h"

struct AkMemSettings
{
    u32 uMaxNumPools = 0;
};

#include <cstddef>

namespace AK
{
// The memory the kit takes for itself, supplied by the game: the kit's own memory (a loaded bank's
// image) and the console's second memory area (the stream manager's read buffers). A program that
// supplies none gets the host's allocator. Null for no memory.
void* AllocHook(std::size_t size);
void FreeHook(void* block);
void* AllocMEM2Hook(std::size_t size);
void FreeMEM2Hook(void* block);
} // namespace AK

namespace AK::MemoryMgr
{
// Fails for no pools or when already set up.
AKRESULT Init(AkMemSettings* settings);
void Term();
bool IsInitialized();
} // namespace AK::MemoryMgr
