/*
 * Opens a disc file through the shared optical-disc service and reads it in the background. create
 * hands out only opened handles, so the other methods use the file info unchecked; they also need
 * the service to be still set.
 */
#include "core/file/WiiFileHandleAsynchronous.h"

#include "core/file/FALOpenFlags.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/platform/IWiiOpticalDisc.h"

#include "console/DVD.h"

IWiiOpticalDisc* WiiFileHandleAsynchronous::smpOpticalDisc = nullptr;

eFileError WiiFileHandleAsynchronous::create(char const* path, int flags, IFALFileHandleAsynchronous*& out)
{
    out = nullptr;
    if (isFALWrite(flags) || (flags & kFALOpenUnsupported) != 0)
    {
        return kFileErrorAccessDenied;
    }
    auto* handle = new (kAllocBucketFileLayer) WiiFileHandleAsynchronous;
    if (handle == nullptr || smpOpticalDisc == nullptr)
    {
        delete handle;
        return kFileErrorFileNotFound;
    }
    handle->mpFileInfo = smpOpticalDisc->createDVDFileInfo();
    // Deleting the handle here frees the file info without closing it, as mOpened is still false.
    if (handle->mpFileInfo == nullptr || !smpOpticalDisc->ZKDVDOpen(path, handle->mpFileInfo))
    {
        delete handle;
        return kFileErrorFileNotFound;
    }
    handle->mOpened = true;
    out = handle;
    return kFileErrorSuccess;
}

WiiFileHandleAsynchronous::~WiiFileHandleAsynchronous()
{
    // The service may be gone before the handle; then only the file info is freed.
    if (mOpened && smpOpticalDisc != nullptr)
    {
        smpOpticalDisc->ZKDVDClose(mpFileInfo);
    }
    delete mpFileInfo;
}

eFileError WiiFileHandleAsynchronous::read(void* bytes, unsigned long count)
{
    // The final 0 is the file offset. The buffer must outlive the read, which continues after this
    // returns.
    if (!smpOpticalDisc->ZKDVDReadAsync(mpFileInfo, bytes, count, 0))
    {
        return kFileErrorUndetermined;
    }
    // Code 2 answers "in progress" here, as isOperationCompleted does.
    return static_cast<eFileError>(2);
}

unsigned long WiiFileHandleAsynchronous::size()
{
    return smpOpticalDisc->ZKDVDGetLength(mpFileInfo);
}

int WiiFileHandleAsynchronous::isOperationCompleted()
{
    return smpOpticalDisc->ZKDVDGetFileInfoStatus(mpFileInfo);
}
