/*
 * Moves bytes between callers and flash storage through one aligned buffer, whose counters mean
 * different things by direction. When reading, mFillCount is what the buffer holds and
 * mStagedCount how much of it was handed out; when writing, mStagedCount is the number of bytes
 * waiting at the front for a full block. A write handle needs its close to finish the job: it pads
 * the last block, closes the storage file and moves it to the target. The first write failure is
 * kept in mResult and stops both later writes and the move.
 */
#include "core/file/WiiHardDriveFileHandleSynchronous.h"

#include "core/file/FALOpenFlags.h"
#include "core/file/WiiHardDriveErrorUtils.h"
#include "core/memory/ZKMemoryOperators.h"

#include "console/NAND.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
unsigned long roundUpTo32Bytes(unsigned long n)
{
    return (n + 31) & ~31ul;
}
} // namespace

WiiHardDriveFileHandleSynchronous::WiiHardDriveFileHandleSynchronous(NANDFileInfo* info,
                                                                     char const* targetPath, int flags)
    : mpFileInfo(info), mFlags(flags)
{
    std::snprintf(mTargetPath, sizeof(mTargetPath), "%s", targetPath);
    // The 31 extra bytes leave room to move the start up to a 32-byte boundary; the address as
    // allocated is kept for delete[].
    mpBufferAllocation = new (kAllocBucketFileLayer) unsigned char[kBufferSize + kBlockSize - 1];
    if (mpBufferAllocation != nullptr)
    {
        auto const start = reinterpret_cast<std::uintptr_t>(mpBufferAllocation);
        mpBuffer = mpBufferAllocation + (roundUpTo32Bytes(start) - start);
    }
}

WiiHardDriveFileHandleSynchronous::~WiiHardDriveFileHandleSynchronous()
{
    // The result is dropped here, so a caller that must know whether a save reached its target has
    // to call close itself. The call must precede the deletes, because it still uses the record
    // and the buffer.
    close();
    delete mpFileInfo;
    delete[] mpBufferAllocation;
}

bool WiiHardDriveFileHandleSynchronous::isValid() const
{
    return mpFileInfo != nullptr && mpBuffer != nullptr && mFileOpen;
}

bool WiiHardDriveFileHandleSynchronous::isWriteHandle() const
{
    return isFALWrite(mFlags);
}

eFileError WiiHardDriveFileHandleSynchronous::read(void* bytes, unsigned long count, unsigned long& got)
{
    got = 0;
    if (isWriteHandle())
    {
        return kFileErrorAccessDenied;
    }
    if (!isValid())
    {
        return kFileErrorInvalidUse;
    }
    auto* out = static_cast<unsigned char*>(bytes);
    // What the previous storage read left over goes out first. After a 10-byte read that fetched
    // 32 bytes, 22 are held; a request for 30 takes those and leaves 8 to fetch.
    unsigned long const held = std::min(count, mFillCount - mStagedCount);
    std::memcpy(out, mpBuffer + mStagedCount, held);
    mStagedCount += held;
    got = held;
    unsigned long toGo = count - held;

    eFileError result = kFileErrorSuccess;
    u32 length = 0;
    u32 position = 0;
    if (toGo > 0 && WiiHardDriveErrorUtils::handleError(NANDGetLength(mpFileInfo, &length), result) &&
        WiiHardDriveErrorUtils::handleError(NANDTell(mpFileInfo, &position), result))
    {
        // The request is rounded up to whole blocks but capped at the end of the file: those 8
        // bytes become 32, or fewer when the file has less left.
        unsigned long storageLeft =
            std::min(roundUpTo32Bytes(toGo), static_cast<unsigned long>(length - position));
        while (storageLeft > 0)
        {
            auto const piece = static_cast<u32>(std::min(storageLeft, kBufferSize));
            int const r = NANDRead(mpFileInfo, mpBuffer, piece);
            // A failure ends the loop with its code in result, yet the bytes already copied still
            // count in got and advance mPosition. A read of zero bytes ends it as a success.
            if (!WiiHardDriveErrorUtils::handleError(r, result) || r == 0)
            {
                break;
            }
            unsigned long const handed = std::min(toGo, static_cast<unsigned long>(r));
            std::memcpy(out + got, mpBuffer, handed);
            mFillCount = static_cast<unsigned long>(r);
            // Bytes fetched beyond the request, at most 31, stay in the buffer behind this count
            // for the next call.
            mStagedCount = handed;
            got += handed;
            toGo -= handed;
            storageLeft -= std::min(storageLeft, static_cast<unsigned long>(r));
        }
    }
    mPosition += got;
    return result;
}

eFileError WiiHardDriveFileHandleSynchronous::write(void const* bytes, unsigned long count,
                                                    unsigned long& written)
{
    written = 0;
    if (!isWriteHandle())
    {
        return kFileErrorAccessDenied;
    }
    if (!isValid() || mClosed)
    {
        return kFileErrorInvalidUse;
    }
    if (mResult != kFileErrorSuccess)
    {
        return mResult;
    }
    auto const* source = static_cast<unsigned char const*>(bytes);
    unsigned long const total = mStagedCount + count;
    if (total < kBlockSize)
    {
        std::memcpy(mpBuffer + mStagedCount, source, count);
        mStagedCount = total;
        written = count;
        mPosition += count;
        return kFileErrorSuccess;
    }
    // Clearing the low five bits gives the part that can go to storage now. With 10 bytes waiting
    // and 100 new ones, total is 110, whole is 96 and 14 stay behind.
    unsigned long const whole = total & ~(kBlockSize - 1);
    for (unsigned long done = 0; done < whole;)
    {
        unsigned long const piece = std::min(kBufferSize, whole - done);
        // Only the first piece contains waiting bytes: in that example 86 new ones complete the
        // 96. The difference cannot go below zero, since a piece has at least 32 bytes and fewer
        // than 32 are waiting.
        unsigned long const fresh = piece - mStagedCount;
        std::memcpy(mpBuffer + mStagedCount, source, fresh);
        source += fresh;
        mStagedCount = 0;
        eFileError code = kFileErrorSuccess;
        int const r = NANDWrite(mpFileInfo, mpBuffer, static_cast<u32>(piece));
        if (!WiiHardDriveErrorUtils::handleError(r, code) || static_cast<unsigned long>(r) != piece)
        {
            // A short count without an error code is reported as full storage. written stays 0
            // even when earlier pieces of the same call reached the file.
            return fail(code == kFileErrorSuccess ? kFileErrorOutOfSpace : code);
        }
        done += piece;
    }
    mStagedCount = total - whole;
    std::memcpy(mpBuffer, source, mStagedCount);
    written = count;
    mPosition += count;
    return kFileErrorSuccess;
}

eFileError WiiHardDriveFileHandleSynchronous::seek(int offset, int origin)
{
    if (isWriteHandle() || !isValid())
    {
        return kFileErrorInvalidUse;
    }
    long long target = 0;
    eFileError result = kFileErrorSuccess;
    switch (origin)
    {
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<long long>(mPosition) + offset;
        break;
    case 2:
    {
        u32 length = 0;
        if (!WiiHardDriveErrorUtils::handleError(NANDGetLength(mpFileInfo, &length), result))
        {
            break;
        }
        // The offset is added, so going back from the end takes a negative one;
        // WiiFileHandleSynchronous subtracts it instead.
        target = static_cast<long long>(length) + offset;
        break;
    }
    default:
        return kFileErrorInvalidUse;
    }
    // NANDSeek takes a signed 32-bit offset, hence the upper limit. The target is computed in 64
    // bits, so it cannot wrap before this test.
    if (result == kFileErrorSuccess && (target < 0 || target > 0x7FFFFFFF))
    {
        return kFileErrorInvalidUse;
    }
    // Storage is positioned at a block start and the remainder is skipped inside the buffer:
    // target 100 gives block start 96, and the 4 bytes before the target count as already handed
    // out.
    long long const blockStart = target & ~static_cast<long long>(kBlockSize - 1);
    int read = 0;
    if (result == kFileErrorSuccess &&
        WiiHardDriveErrorUtils::handleError(NANDSeek(mpFileInfo, static_cast<s32>(blockStart), 0), result))
    {
        read = NANDRead(mpFileInfo, mpBuffer, kBlockSize);
        WiiHardDriveErrorUtils::handleError(read, result);
    }
    if (result != kFileErrorSuccess)
    {
        // Emptying the counts and closing the file makes isValid false, so later reads and seeks
        // answer kFileErrorInvalidUse.
        mFillCount = 0;
        mStagedCount = 0;
        closeFile();
        return result;
    }
    // Near the end the block holds fewer than 32 bytes; nothing past them is handed out.
    mFillCount = static_cast<unsigned long>(read);
    mStagedCount = std::min(static_cast<unsigned long>(target - blockStart), mFillCount);
    mPosition = static_cast<unsigned long>(target);
    return kFileErrorSuccess;
}

eFileError WiiHardDriveFileHandleSynchronous::tell(unsigned long& position)
{
    position = mPosition;
    return kFileErrorSuccess;
}

eFileError WiiHardDriveFileHandleSynchronous::size(unsigned long& size)
{
    size = 0;
    u32 length = 0;
    eFileError result = kFileErrorSuccess;
    if (!isValid() || !WiiHardDriveErrorUtils::handleError(NANDGetLength(mpFileInfo, &length), result))
    {
        return isValid() ? result : kFileErrorInvalidUse;
    }
    // After 110 bytes written in one call, storage has 96 and 14 are waiting, which gives 110.
    // Once close has padded the last block, the stored file is 128 bytes long.
    size = length + (isWriteHandle() ? mStagedCount : 0);
    return kFileErrorSuccess;
}

eFileError WiiHardDriveFileHandleSynchronous::close()
{
    if (mClosed)
    {
        return mResult;
    }
    mClosed = true;
    // A failed seek has closed the storage file already, and the record must not go to NANDClose a
    // second time.
    if (!mFileOpen)
    {
        return mResult;
    }
    if (mpBuffer == nullptr)
    {
        closeFile();
        return fail(kFileErrorBusy);
    }
    if (isWriteHandle() && mStagedCount > 0 && mResult == kFileErrorSuccess)
    {
        std::memset(mpBuffer + mStagedCount, 0, kBlockSize - mStagedCount);
        mStagedCount = 0;
        eFileError code = kFileErrorSuccess;
        int const r = NANDWrite(mpFileInfo, mpBuffer, kBlockSize);
        if (!WiiHardDriveErrorUtils::handleError(r, code) || r != static_cast<int>(kBlockSize))
        {
            fail(code == kFileErrorSuccess ? kFileErrorOutOfSpace : code);
        }
    }
    // This happens even after a failed write, so the file does not stay open, and it comes before
    // the move, which works on paths.
    int const closed = closeFile();
    if (!isWriteHandle())
    {
        return WiiHardDriveErrorUtils::toFileError(closed);
    }
    if (closed < 0)
    {
        fail(WiiHardDriveErrorUtils::toFileError(closed));
    }
    // When the move succeeds, fail receives the success code and leaves mResult as it is, so the
    // same expression covers both outcomes.
    return mResult == kFileErrorSuccess ? fail(replaceTarget()) : mResult;
}

int WiiHardDriveFileHandleSynchronous::closeFile()
{
    // Cleared even if NANDClose fails, which keeps a later close from repeating the call.
    mFileOpen = false;
    return NANDClose(mpFileInfo);
}

eFileError WiiHardDriveFileHandleSynchronous::replaceTarget()
{
    char home[kNANDHomeDirCapacity] = {};
    eFileError result = kFileErrorSuccess;
    if (!WiiHardDriveErrorUtils::handleError(NANDGetHomeDir(home), result))
    {
        return result;
    }
    // The target keeps the folders of its path below the home directory.
    char const* lastSlash = std::strrchr(mTargetPath, '/');
    int const folderLength = lastSlash != nullptr ? static_cast<int>(lastSlash - mTargetPath) : 0;
    char directory[kNANDHomeDirCapacity + FALPath::kCapacity + 1] = {};
    // NANDMove takes the destination folder, not a full file name. For the target save/slot.bin
    // the folder length is 4, which gives the home directory plus /save; a bare slot.bin gives the
    // home directory itself.
    std::snprintf(directory, sizeof(directory), "%s%s%.*s", home, folderLength > 0 ? "/" : "", folderLength,
                  mTargetPath);
    char temporary[sizeof(sTempDirectory) + FALPath::kCapacity] = {};
    std::snprintf(temporary, sizeof(temporary), "%s%s", sTempDirectory, mTargetPath);
    WiiHardDriveErrorUtils::handleError(NANDMove(temporary, directory), result);
    return result;
}

eFileError WiiHardDriveFileHandleSynchronous::fail(eFileError code)
{
    // The first failure wins: a storage close that fails after a failed write does not hide the
    // write's code.
    if (mResult == kFileErrorSuccess)
    {
        mResult = code;
    }
    return mResult;
}
