#pragma once
#include "core/memory/eAllocBucket.h"
#include "soundkit/AkStreamMgr.h"

class IZKUFileSystem;
class IZKUResourceManager;
class TALMutex;
class ZKWWiseSoundManager;

// The kit's file location resolver and the low-level I/O hook of its one streaming device: banks and
// streamed files are opened through the engine's file system (so packages and the disc serve the kit
// as they serve the game) and read synchronously on the kit's I/O thread. Opening, reading and
// closing are serialised through one lock, since the file system is not safe across threads, and file
// names are built in buffers inside the calls, since the engine's shared string heap is not either.
class ZKWWiseLowLevelIO : public AK::StreamMgr::IAkFileLocationResolver, public AK::StreamMgr::IAkLowLevelIOHook
{
public:
    static constexpr eAllocBucket kAllocBucketFiles = static_cast<eAllocBucket>(56);
    static constexpr unsigned int kNameCapacity = 256;

    ZKWWiseLowLevelIO(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem,
                      ZKWWiseSoundManager& soundManager);
    ~ZKWWiseLowLevelIO() override;
    ZKWWiseLowLevelIO(ZKWWiseLowLevelIO const&) = delete;
    ZKWWiseLowLevelIO& operator=(ZKWWiseLowLevelIO const&) = delete;

    AKRESULT Open(char const* name, AkOpenMode mode, AkFileSystemFlags* flags, bool& synchronous,
                  AkFileDesc& file) override;
    // The name is the bank file prefix, the id and an extension by codec, mapped as a bank's.
    AKRESULT Open(AkFileID fileId, AkOpenMode mode, AkFileSystemFlags* flags, bool& synchronous,
                  AkFileDesc& file) override;
    // A short read is no failure; it leaves the file at its start.
    AKRESULT Read(AkFileDesc& file, AkIoHeuristics const& heuristics, void* buffer,
                  AkIOTransferInfo& transfer) override;
    AKRESULT Write(AkFileDesc&, AkIoHeuristics const&, void*, AkIOTransferInfo&) override { return AK_Fail; }
    AKRESULT Close(AkFileDesc& file) override;
    u32 GetBlockSize(AkFileDesc&) override { return 1; }
    virtual void setDeviceID(AkDeviceID id) { mDeviceID = id; }
    virtual AkDeviceID getDeviceID() const { return mDeviceID; }

    AKRESULT Init() { return AK_Success; }
    void Term();
    // Replaces the device this object serves, if any.
    AKRESULT SetDevice(AkDeviceSettings const& settings);

private:
    AkDeviceID mDeviceID = AK_INVALID_DEVICE_ID;
    ZKWWiseSoundManager& mSoundManager;
    IZKUResourceManager& mResourceManager;
    IZKUFileSystem& mFileSystem;
    TALMutex* mpLock;
};
