/*
 * Serves the sound kit's file requests from the engine's file system. SetDevice creates the
 * streaming device with this object as its hook, and the files opened afterwards carry that
 * device's id. A file id is first turned into a path through the resource manager, then opened by
 * name; the open file travels in the descriptor's custom parameter to Read and Close. One lock
 * covers the calls into the file system and resource manager. Term must run before destruction,
 * because the destructor frees just the lock.
 */
#include "sound/kit/ZKWWiseLowLevelIO.h"

#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUSynchronousFile.h"
#include "core/platform/TALMutex.h"
#include "core/string/ZKStaticUnicodeString.h"
#include "resource/IZKUResourceManager.h"
#include "sound/kit/ZKWWiseSoundManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

// A file name built on the kit's I/O thread, in a buffer of its own: the engine's shared string heap
// serves the main thread only.
using ZKWWiseLowLevelIOName = ZKStaticUnicodeString<ZKWWiseLowLevelIO::kNameCapacity>;

// Holds the I/O lock for one call of the kit's thread.
class ZKWWiseLowLevelIOScope
{
public:
    // Waits without a limit, so the scope always holds the lock once it is built, and each early
    // return releases it.
    explicit ZKWWiseLowLevelIOScope(TALMutex& lock) : mLock(lock) { mLock.acquire(0xFFFFFFFF); }
    ~ZKWWiseLowLevelIOScope() { mLock.release(); }
    ZKWWiseLowLevelIOScope(ZKWWiseLowLevelIOScope const&) = delete;
    ZKWWiseLowLevelIOScope& operator=(ZKWWiseLowLevelIOScope const&) = delete;

private:
    TALMutex& mLock;
};

ZKWWiseLowLevelIO::ZKWWiseLowLevelIO(IZKUResourceManager& resourceManager, IZKUFileSystem& fileSystem,
                                     ZKWWiseSoundManager& soundManager)
    : mSoundManager(soundManager), mResourceManager(resourceManager), mFileSystem(fileSystem),
      mpLock(TALMutex::createMutex())
{
}

ZKWWiseLowLevelIO::~ZKWWiseLowLevelIO()
{
    delete mpLock;
}

void ZKWWiseLowLevelIO::Term()
{
    // The resolver is cleared only if it is this object; another one stays in place.
    if (AK::StreamMgr::GetFileLocationResolver() == this)
    {
        AK::StreamMgr::SetFileLocationResolver(nullptr);
    }
    if (mDeviceID != AK_INVALID_DEVICE_ID)
    {
        AK::StreamMgr::DestroyDevice(mDeviceID);
        // Resetting the id makes a second Term harmless.
        mDeviceID = AK_INVALID_DEVICE_ID;
    }
}

AKRESULT ZKWWiseLowLevelIO::SetDevice(AkDeviceSettings const& settings)
{
    if (AK::IAkStreamMgr::Get() == nullptr)
    {
        return AK_Fail;
    }
    if (mDeviceID != AK_INVALID_DEVICE_ID)
    {
        // A repeated call replaces the device, so the old one is destroyed first.
        AK::StreamMgr::DestroyDevice(mDeviceID);
    }
    setDeviceID(AK::StreamMgr::CreateDevice(settings, this));
    return mDeviceID != AK_INVALID_DEVICE_ID ? AK_Success : AK_Fail;
}

AKRESULT ZKWWiseLowLevelIO::Open(char const* name, AkOpenMode, AkFileSystemFlags*, bool& synchronous,
                                 AkFileDesc& file)
{
    // The descriptor is reset before any check, so after a failed open it holds no file, and Read
    // and Close on it return AK_Fail.
    file = AkFileDesc{};
    file.deviceID = mDeviceID;
    // A name as long as the capacity is refused too, which leaves room for the terminating null.
    if (name == nullptr || std::strlen(name) >= kNameCapacity)
    {
        return AK_Fail;
    }
    ZKWWiseLowLevelIOName wide;
    wide.appendBytes(name);
    ZKWWiseLowLevelIOScope const scope(*mpLock);
    IZKUSynchronousFile* const opened =
        mFileSystem.openFile(wide, ZKUFileMode::kAccessRead, ZKUFileMode::kOpenBinary, kAllocBucketFiles);
    if (opened == nullptr || !opened->isValid())
    {
        if (opened != nullptr)
        {
            // A file object can exist and still be invalid; it must be closed here, as the kit
            // gets no handle to it.
            mFileSystem.closeFile(opened);
        }
        return AK_Fail;
    }
    file.pCustomParam = opened;
    file.iFileSize = opened->size();
    // Tells the kit that the open is already complete on return.
    synchronous = true;
    return AK_Success;
}

AKRESULT ZKWWiseLowLevelIO::Open(AkFileID fileId, AkOpenMode mode, AkFileSystemFlags* flags, bool& synchronous,
                                 AkFileDesc& file)
{
    // File id 123 becomes "123.ogg" for codec 4 and "123.xma" for codec 3; without flags, or with
    // another codec, it becomes "123.wav".
    char const* const format = flags == nullptr ? "%u.wav"
                               : flags->uCodecID == 3 ? "%u.xma"
                               : flags->uCodecID == 4 ? "%u.ogg"
                                                      : "%u.wav";
    char name[kNameCapacity];
    char digits[32];
    std::snprintf(digits, sizeof(digits), format, fileId);
    // The sound manager's bank prefix goes in front of the digits, and snprintf cuts the result at
    // the buffer's size.
    std::snprintf(name, sizeof(name), "%s%s", mSoundManager.getBankFilePrefix8().c_str(), digits);
    ZKWWiseLowLevelIOName wide;
    wide.appendBytes(name);
    ZKWWiseLowLevelIOName path;
    bool mapped = false;
    {
        // The lock is held for the lookup alone, because the Open called at the end takes it
        // again.
        ZKWWiseLowLevelIOScope const scope(*mpLock);
        mapped = mResourceManager.getFilenameFromUnicodeString(path, wide, kResourceTypeBnk);
    }
    if (!mapped || path.length() >= kNameCapacity)
    {
        return AK_Fail;
    }
    char narrow[kNameCapacity];
    // The extra unit copies the terminating null. Each unit keeps only its low byte, so the path
    // has to consist of single-byte characters.
    std::transform(path.c_str(), path.c_str() + path.length() + 1, narrow,
                   [](char16_t unit) { return static_cast<char>(unit); });
    return Open(narrow, mode, flags, synchronous, file);
}

AKRESULT ZKWWiseLowLevelIO::Read(AkFileDesc& file, AkIoHeuristics const&, void* buffer, AkIOTransferInfo& transfer)
{
    auto* const opened = static_cast<IZKUSynchronousFile*>(file.pCustomParam);
    if (opened == nullptr)
    {
        return AK_Fail;
    }
    ZKWWiseLowLevelIOScope const scope(*mpLock);
    // Each transfer names its own position, so the read does not depend on where the last one
    // ended.
    opened->seek(static_cast<int>(static_cast<u32>(transfer.uFilePosition)), IZKUSynchronousFile::kSeekStart);
    unsigned int const read = opened->read(buffer, transfer.uRequestedSize);
    // A short read still succeeds and reports its true size: a request for 4096 bytes with 1000
    // left gives 1000, and the file is then wound back to its start.
    transfer.uBufferSize = read;
    if (read < transfer.uRequestedSize)
    {
        opened->seek(0, IZKUSynchronousFile::kSeekStart);
    }
    return AK_Success;
}

AKRESULT ZKWWiseLowLevelIO::Close(AkFileDesc& file)
{
    auto* const opened = static_cast<IZKUSynchronousFile*>(file.pCustomParam);
    if (opened == nullptr)
    {
        return AK_Fail;
    }
    ZKWWiseLowLevelIOScope const scope(*mpLock);
    mFileSystem.closeFile(opened);
    // With the pointer cleared, a second Close on this descriptor fails instead of closing the
    // file twice.
    file.pCustomParam = nullptr;
    return AK_Success;
}
