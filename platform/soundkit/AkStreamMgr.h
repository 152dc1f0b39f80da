#pragma once
// The sound kit's stream manager: the kit reads every bank and streamed file through the file
// location resolver and the low-level I/O hook the game hands it, never by path, on an I/O thread
// of its own.
#include "soundkit/AkTypes.h"

#include <string>
#include <vector>

using AkDeviceID = u32;
using AkFileID = u32;
constexpr AkDeviceID AK_INVALID_DEVICE_ID = 0xFFFFFFFF;

enum AkOpenMode
{
    AK_OpenModeRead = 0,
    AK_OpenModeWrite = 1,
    AK_OpenModeWriteOvrwr = 2,
    AK_OpenModeReadWrite = 3,
};

struct AkFileSystemFlags
{
    u32 uCompanyID = 0;
    // 3 XMA, 4 Ogg Vorbis, others PCM.
    u32 uCodecID = 0;
    bool bIsLanguageSpecific = false;
};

struct AkFileDesc
{
    s64 iFileSize = 0;
    u32 uSector = 0;
    u32 uCustomParamSize = 0;
    void* pCustomParam = nullptr;
    AkDeviceID deviceID = AK_INVALID_DEVICE_ID;
};

struct AkIoHeuristics
{
    f32 fDeadline = 0.0f;
    s8 priority = 50;
};

struct AkIOTransferInfo
{
    u64 uFilePosition = 0;
    u32 uBufferSize = 0;
    u32 uRequestedSize = 0;
};

struct AkDeviceSettings
{
    u32 uIOMemorySize = 256 * 1024;
    u32 uGranularity = 16 * 1024;
    u32 uSchedulerTypeFlags = 0;
};

struct AkStreamMgrSettings
{
    u32 uMemorySize = 64 * 1024;
};

struct AkDeviceDesc
{
    AkDeviceID deviceID = AK_INVALID_DEVICE_ID;
    bool bCanWrite = false;
    bool bCanRead = true;
};

namespace AK
{
class IAkStreamMgr
{
public:
    static IAkStreamMgr* Get();
    virtual void Destroy() = 0;

protected:
    virtual ~IAkStreamMgr() = default;
};

namespace StreamMgr
{
class IAkFileLocationResolver
{
public:
    virtual ~IAkFileLocationResolver() = default;
    virtual AKRESULT Open(char const* name, AkOpenMode mode, AkFileSystemFlags* flags, bool& synchronous,
                          AkFileDesc& file) = 0;
    virtual AKRESULT Open(AkFileID fileId, AkOpenMode mode, AkFileSystemFlags* flags, bool& synchronous,
                          AkFileDesc& file) = 0;
};

class IAkLowLevelIOHook
{
public:
    virtual ~IAkLowLevelIOHook() = default;
    // Reads uRequestedSize bytes at uFilePosition into the buffer.
    virtual AKRESULT Read(AkFileDesc& file, AkIoHeuristics const& heuristics, void* buffer,
                          AkIOTransferInfo& transfer) = 0;
    virtual AKRESULT Write(AkFileDesc& file, AkIoHeuristics const& heuristics, void* buffer,
                           AkIOTransferInfo& transfer) = 0;
    virtual AKRESULT Close(AkFileDesc& file) = 0;
    virtual u32 GetBlockSize(AkFileDesc& file) = 0;
};

void GetDefaultSettings(AkStreamMgrSettings& settings);
IAkStreamMgr* Create(AkStreamMgrSettings const& settings);
void GetDefaultDeviceSettings(AkDeviceSettings& settings);
void SetFileLocationResolver(IAkFileLocationResolver* resolver);
IAkFileLocationResolver* GetFileLocationResolver();
AkDeviceID CreateDevice(AkDeviceSettings const& settings, IAkLowLevelIOHook* hook);
AKRESULT DestroyDevice(AkDeviceID device);
} // namespace StreamMgr
} // namespace AK

// The kit's own read of a whole file by name, on its I/O thread: empty when read, otherwise why not.
// Files above the limit are refused before a byte is read.
std::string SoundKitStreamReadFile(char const* name, u64 limit, std::vector<u8>& bytes);
