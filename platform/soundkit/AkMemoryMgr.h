#pragma once
// The sound kit's memory manager: its pools are set up once before the kit starts.
#include "soundkit/AkTypes.h"

struct AkMemSettings
{
    u32 uMaxNumPools = 0;
};

namespace AK::MemoryMgr
{
// Fails for no pools or when already set up.
AKRESULT Init(AkMemSettings* settings);
void Term();
bool IsInitialized();
} // namespace AK::MemoryMgr
