/*
 * Reads disc files through a 32-byte-aligned buffer that holds one window of the file at a time.
 * Opening allocates and aligns the buffer; read copies out of the window and loads the next one
 * when it runs out, while seek only adjusts offsets and leaves the loading to the next read. The
 * offsets have to agree with each other: the cursor is the file position modulo the window size.
 * The static service pointer must be set while read or seek runs, whereas the destructor merely
 * skips the close once it is null.
 */
#include "core/file/WiiFileHandleSynchronous.h"

#include "core/file/FALOpenFlags.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IWiiOpticalDisc.h"

#include "console/DVD.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

IWiiOpticalDisc* WiiFileHandleSynchronous::smpOpticalDisc = nullptr;
DVDFileInfo* WiiFileHandleSynchronous::spTestFileInfo = nullptr;
alignas(32) unsigned char WiiFileHandleSynchronous::sTestBuffer[32];

namespace
{
unsigned long roundUpTo32(unsigned long n)
{
    // Adding 31 and clearing the low five bits turns 33 into 64 and leaves 0 and 32 as they are.
    return (n + 31) & ~31ul;
}
} // namespace

eFileError WiiFileHandleSynchronous::create(char const* path, int flags, IFALFileHandleSynchronous*& out)
{
    out = nullptr;
    if (isFALWrite(flags) || (flags & kFALOpenUnsupported) != 0)
    {
        return kFileErrorAccessDenied;
    }
    auto* handle = new (kAllocBucketFileLayer) WiiFileHandleSynchronous;
    if (handle == nullptr || smpOpticalDisc == nullptr)
    {
        delete handle;
        return kFileErrorFileNotFound;
    }
    handle->mpWindowAllocation = new (kAllocBucketFileLayer) unsigned char[kWindowSize + kAlignment - 1];
    handle->mpFileInfo = smpOpticalDisc->createDVDFileInfo();
    if (handle->mpWindowAllocation == nullptr || handle->mpFileInfo == nullptr ||
        !smpOpticalDisc->ZKDVDOpen(path, handle->mpFileInfo))
    {
        // mOpened is still false, so the destructor frees what was allocated without closing a
        // file that never opened.
        delete handle;
        return kFileErrorFileNotFound;
    }
    auto const start = reinterpret_cast<std::uintptr_t>(handle->mpWindowAllocation);
    // The start moves up by 0 to 31 bytes, which the extra kAlignment - 1 bytes cover: an address
    // ending in 0x08 moves by 24. The unaligned address is kept for delete[].
    handle->mpWindow = handle->mpWindowAllocation + (roundUpTo32(start) - start);
    handle->mOpened = true;
    out = handle;
    return kFileErrorSuccess;
}

void WiiFileHandleSynchronous::beginTestDriveAccessibility(char const* path)
{
    if (smpOpticalDisc == nullptr)
    {
        return;
    }
    spTestFileInfo = smpOpticalDisc->createDVDFileInfo();
    if (spTestFileInfo != nullptr && smpOpticalDisc->ZKDVDOpen(path, spTestFileInfo))
    {
        // The transfer can outlast this call, so the buffer and the record must too; both are
        // static for that reason.
        smpOpticalDisc->ZKDVDRead(spTestFileInfo, sTestBuffer, sizeof(sTestBuffer), 0, false);
    }
}

void WiiFileHandleSynchronous::endTestDriveAccessibility()
{
    if (smpOpticalDisc == nullptr || spTestFileInfo == nullptr)
    {
        return;
    }
    smpOpticalDisc->ZKDVDClose(spTestFileInfo);
    delete spTestFileInfo;
    spTestFileInfo = nullptr;
}

WiiFileHandleSynchronous::~WiiFileHandleSynchronous()
{
    if (mOpened && smpOpticalDisc != nullptr)
    {
        smpOpticalDisc->ZKDVDClose(mpFileInfo);
    }
    delete mpFileInfo;
    delete[] mpWindowAllocation;
}

eFileError WiiFileHandleSynchronous::read(void* bytes, unsigned long count, unsigned long& got)
{
    got = 0;
    unsigned long const length = smpOpticalDisc->ZKDVDGetLength(mpFileInfo);
    // At position 129000 of a 130000-byte file, a request for 5000 bytes is cut to 1000. At the
    // end n is 0 and the call succeeds with nothing delivered.
    unsigned long const n = std::min(count, length > mPosition ? length - mPosition : 0);
    auto* out = static_cast<unsigned char*>(bytes);
    unsigned long remaining = n;
    unsigned long cursor = mCursor;
    unsigned long nextWindowOffset = mNextWindowOffset;
    unsigned long windowOffset = mWindowOffset;
    bool windowValid = mWindowValid;

    auto const take = [&](unsigned long available)
    {
        unsigned long const k = std::min(remaining, available);
        std::memcpy(out, mpWindow + cursor, k);
        out += k;
        cursor += k;
        remaining -= k;
        // A used-up window counts as invalid, and the cursor goes back to 0, where the following
        // window begins.
        windowValid = cursor < kWindowSize;
        if (!windowValid)
        {
            cursor = 0;
        }
    };

    if (windowValid && remaining > 0)
    {
        take(kWindowSize - cursor);
    }
    while (remaining > 0)
    {
        unsigned long const left = length - nextWindowOffset;
        // The last window is rounded up because the DVD library transfers multiples of 32 bytes:
        // 2000 bytes left are read as 2016. The excess never reaches the caller, since n stops at
        // the file length.
        unsigned long const windowLength = left >= kWindowSize ? kWindowSize : roundUpTo32(left);
        if (smpOpticalDisc->ZKDVDRead(mpFileInfo, mpWindow, windowLength, nextWindowOffset, true) == 0)
        {
            return kFileErrorUndetermined;
        }
        windowOffset = nextWindowOffset;
        nextWindowOffset += windowLength;
        // After a seek the cursor can be non-zero in a freshly loaded window: for position 130000
        // the window starts at 128000 and copying at byte 2000 of it.
        take(windowLength - cursor);
    }
    mCursor = cursor;
    mNextWindowOffset = nextWindowOffset;
    mWindowOffset = windowOffset;
    mWindowValid = windowValid;
    mPosition += n;
    got = n;
    return kFileErrorSuccess;
}

eFileError WiiFileHandleSynchronous::write(void const*, unsigned long, unsigned long& written)
{
    written = 0;
    return kFileErrorAccessDenied;
}

eFileError WiiFileHandleSynchronous::seek(int offset, int origin)
{
    long long const length = static_cast<long long>(smpOpticalDisc->ZKDVDGetLength(mpFileInfo));
    long long target = 0;
    switch (origin)
    {
    case 0:
        target = offset;
        break;
    case 1:
        target = static_cast<long long>(mPosition) + offset;
        break;
    case 2:
        target = length - offset;
        break;
    default:
        return kFileErrorInvalidUse;
    }
    if (target < 0 || target > length)
    {
        return kFileErrorInvalidUse;
    }
    auto const position = static_cast<unsigned long>(target);
    mCursor = position % kWindowSize;
    // A target inside the loaded window keeps that window, and mNextWindowOffset still points
    // behind it. Any other target drops it: 300000 gives cursor 44000 and window offset 256000,
    // which the next read loads.
    if (!mWindowValid || position < mWindowOffset || position - mWindowOffset >= kWindowSize)
    {
        mWindowValid = false;
        mWindowOffset = position - mCursor;
        mNextWindowOffset = mWindowOffset;
    }
    mPosition = position;
    return kFileErrorSuccess;
}

eFileError WiiFileHandleSynchronous::tell(unsigned long& position)
{
    position = mPosition;
    return kFileErrorSuccess;
}
