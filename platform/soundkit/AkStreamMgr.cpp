/*
 * Keeps the single stream manager and reads whole files through the hooks the game registers on
 * it. Create makes the manager, then a resolver must be set and at least one device registered, or
 * a read is refused. A read has the resolver open the name, finds the device by the id in the
 * filled descriptor, copies the file chunk by chunk and closes it through that device. The
 * manager's state has no lock, so calls that change it must not overlap a read.
 */
#include "soundkit/AkStreamMgr.h"

#include "soundkit/AkMemoryMgr.h"
#include "soundkit/SoundKitFaults.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <thread>

namespace
{
class AkStreamMgrInstance : public AK::IAkStreamMgr
{
public:
    void Destroy() override;

    // The resolver and the hooks are borrowed: nothing here deletes them, so they must outlive
    // their registration.
    AK::StreamMgr::IAkFileLocationResolver* resolver = nullptr;
    std::map<AkDeviceID, AK::StreamMgr::IAkLowLevelIOHook*> devices;
    AkDeviceID nextDevice = 1;
};

std::unique_ptr<AkStreamMgrInstance> sAkStreamMgr;

void AkStreamMgrInstance::Destroy()
{
    // This deletes the object whose method is running, so no member may be touched after it.
    sAkStreamMgr.reset();
}

std::string akStreamMgrReadOpened(AK::StreamMgr::IAkLowLevelIOHook& hook, AkFileDesc& file,
                                  std::vector<u8>& bytes)
{
    u32 block = std::max<u32>(1, hook.GetBlockSize(file));
    // The chunk is the largest multiple of the block size within 64 KiB, or one block if that is
    // larger: 2048 gives 65536, 3000 gives 63000 and 100000 stays 100000. Each read therefore
    // starts on a block boundary.
    u32 chunk = std::max<u32>(block, 64 * 1024 / block * block);
    // The transfers go through a streaming buffer in the console's second memory area.
    std::unique_ptr<u8, void (*)(u8*)> buffer(static_cast<u8*>(AK::AllocMEM2Hook(chunk)),
                                              [](u8* b) { AK::FreeMEM2Hook(b); });
    if (buffer == nullptr)
        return "no memory for the streaming buffer";
    AkIoHeuristics heuristics;
    for (u64 position = 0; position < bytes.size(); position += chunk)
    {
        AkIOTransferInfo transfer{position, chunk, u32(std::min<u64>(chunk, bytes.size() - position))};
        if (hook.Read(file, heuristics, buffer.get(), transfer) != AK_Success)
            return "the read at byte " + std::to_string(position) + " failed";
        std::memcpy(bytes.data() + position, buffer.get(),
                    std::min<u64>(transfer.uBufferSize, transfer.uRequestedSize));
    }
    return {};
}

std::string akStreamMgrRead(char const* name, u64 limit, std::vector<u8>& bytes)
{
    // Without a device a file the resolver opened could not be closed again.
    if (!sAkStreamMgr || sAkStreamMgr->resolver == nullptr || sAkStreamMgr->devices.empty())
        return "no stream manager, file location resolver or device";
    AkFileSystemFlags flags;
    bool synchronous = true;
    AkFileDesc file;
    if (sAkStreamMgr->resolver->Open(name, AK_OpenModeRead, &flags, synchronous, file) != AK_Success)
        return "the file cannot be opened";
    auto device = sAkStreamMgr->devices.find(file.deviceID);
    if (device == sAkStreamMgr->devices.end())
        return "the file was opened on no device of the stream manager";
    std::string error;
    if (file.iFileSize < 0 || u64(file.iFileSize) > limit)
        error =
            "size " + std::to_string(file.iFileSize) + " outside 0 to " + std::to_string(limit) + " bytes";
    else
    {
        // Sized only after the limit check, so a refused file leaves the caller's bytes as they
        // were. After a failed read the chunks not reached are still zero.
        bytes.assign(size_t(file.iFileSize), 0);
        error = akStreamMgrReadOpened(*device->second, file, bytes);
    }
    // Refused sizes and failed reads come through here too, so the open file is closed on each of
    // these paths.
    device->second->Close(file);
    return error;
}
} // namespace

AK::IAkStreamMgr* AK::IAkStreamMgr::Get()
{
    return sAkStreamMgr.get();
}

namespace AK::StreamMgr
{
void GetDefaultSettings(AkStreamMgrSettings& settings)
{
    settings = AkStreamMgrSettings();
}

IAkStreamMgr* Create(AkStreamMgrSettings const&)
{
    if (sAkStreamMgr || SoundKitFaults::isSet(SoundKitFault::CreateStreamManager))
        return nullptr;
    sAkStreamMgr = std::make_unique<AkStreamMgrInstance>();
    return sAkStreamMgr.get();
}

void GetDefaultDeviceSettings(AkDeviceSettings& settings)
{
    settings = AkDeviceSettings();
}

void SetFileLocationResolver(IAkFileLocationResolver* resolver)
{
    if (sAkStreamMgr)
        sAkStreamMgr->resolver = resolver;
}

IAkFileLocationResolver* GetFileLocationResolver()
{
    return sAkStreamMgr ? sAkStreamMgr->resolver : nullptr;
}

AkDeviceID CreateDevice(AkDeviceSettings const&, IAkLowLevelIOHook* hook)
{
    if (!sAkStreamMgr || hook == nullptr)
        return AK_INVALID_DEVICE_ID;
    AkDeviceID id = sAkStreamMgr->nextDevice++;
    sAkStreamMgr->devices[id] = hook;
    return id;
}

AKRESULT DestroyDevice(AkDeviceID device)
{
    return sAkStreamMgr && sAkStreamMgr->devices.erase(device) != 0 ? AK_Success : AK_Fail;
}
} // namespace AK::StreamMgr

std::string SoundKitStreamReadFile(char const* name, u64 limit, std::vector<u8>& bytes)
{
    std::string error;
    // The join keeps the captured references valid for the thread's whole life and lets error be
    // read afterwards without a lock.
    std::thread io([&] { error = akStreamMgrRead(name, limit, bytes); });
    io.join();
    return error;
}
