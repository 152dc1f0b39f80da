#include "soundkit/AkMemoryMgr.h"

#include "soundkit/SoundKitRecorder.h"

#include <string>

namespace
{
u32 sAkMemoryMgrPools = 0;
} // namespace

AKRESULT AK::MemoryMgr::Init(AkMemSettings* settings)
{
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
