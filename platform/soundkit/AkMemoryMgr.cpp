/*
 * Keeps the memory manager's state in one pool count, where zero means not set up, and supplies
 * default allocation hooks over malloc and free. No pool is created here: Init stores and records
 * the count, and Term clears it so that Init can succeed again.
 */
#include "soundkit/AkMemoryMgr.h"

#include "soundkit/SoundKitRecorder.h"

#include <cstdlib>
#include <string>

namespace
{
u32 sAkMemoryMgrPools = 0;
} // namespace

AKRESULT AK::MemoryMgr::Init(AkMemSettings* settings)
{
    // Zero pools must be refused: storing zero would report success while IsInitialized stayed
    // false.
    if (settings == nullptr || settings->uMaxNumPools == 0 || sAkMemoryMgrPools != 0)
        return AK_Fail;
    sAkMemoryMgrPools = settings->uMaxNumPools;
    SoundKitRecorder::record("memory Init pools " + std::to_string(sAkMemoryMgrPools));
    return AK_Success;
}

void AK::MemoryMgr::Term()
{
    if (sAkMemoryMgrPools != 0)
        SoundKitRecorder::record("memory Term");
    sAkMemoryMgrPools = 0;
}

bool AK::MemoryMgr::IsInitialized()
{
    return sAkMemoryMgrPools != 0;
}

// The host's allocator, for programs that supply no hooks of their own; the game's definitions
// take their place.
__attribute__((weak)) void* AK::AllocHook(std::size_t size)
{
    return std::malloc(size);
}

// Must match AllocHook: replacing only one of the pair would mix two allocators on the same block.
__attribute__((weak)) void AK::FreeHook(void* block)
{
    std::free(block);
}

__attribute__((weak)) void* AK::AllocMEM2Hook(std::size_t size)
{
    return std::malloc(size);
}

__attribute__((weak)) void AK::FreeMEM2Hook(void* block)
{
    std::free(block);
}
