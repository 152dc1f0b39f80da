/*
 * Opens flash files for blocking use and refuses asynchronous opens. An open makes sure the
 * storage library is initialised, checks the flags, converts the path and, for a write, prepares
 * an empty temporary file; then it opens the file and wraps it in a handle. The handle is given
 * the final path, not the temporary one, because that is the file to be replaced on closing.
 */
#include "core/file/FALHardDriveFileHandleFactoryWii.h"

#include "core/file/FALOpenFlags.h"
#include "core/file/FALPath.h"
#include "core/file/WiiHardDriveErrorUtils.h"
#include "core/file/WiiHardDriveFileHandleSynchronous.h"
#include "core/memory/ZKMemoryOperators.h"

#include "console/NAND.h"

#include <cstdio>

FALHardDriveFileHandleFactoryWii::FALHardDriveFileHandleFactoryWii()
    : mInitialised(NANDInit() == kNANDResultOk)
{
}

eFileError FALHardDriveFileHandleFactoryWii::createSynchronousFileHandle(char16_t const* path, int flags,
                                                                         IFALFileHandleSynchronous*& out)
{
    out = nullptr;
    // The constructor cannot report a failed NANDInit, so it is tried again here; success is
    // remembered and later opens skip it.
    if (!mInitialised)
    {
        int const result = NANDInit();
        if (result != kNANDResultOk)
        {
            return WiiHardDriveErrorUtils::toFileError(result);
        }
        mInitialised = true;
    }
    if ((flags & kFALOpenUnsupported) != 0)
    {
        return kFileErrorAccessDenied;
    }
    bool const writing = isFALWrite(flags);
    FALPath target;
    if (!target.set(path))
    {
        return kFileErrorInvalidUse;
    }
    char storagePath[sizeof(WiiHardDriveFileHandleSynchronous::sTempDirectory) + FALPath::kCapacity] = {};
    // For "save.bin" a write uses "/tmp/save.bin" and a read "save.bin".
    std::snprintf(storagePath, sizeof(storagePath), "%s%s",
                  writing ? WiiHardDriveFileHandleSynchronous::sTempDirectory : "", target.c_str());
    eFileError result = kFileErrorSuccess;
    if (writing)
    {
        int const removed = NANDDelete(storagePath);
        // Finding no leftover file is the normal case, so that result is accepted before
        // handleError judges the others.
        if (removed != kNANDResultNoSuchFile && !WiiHardDriveErrorUtils::handleError(removed, result))
        {
            return result;
        }
        if (!WiiHardDriveErrorUtils::handleError(NANDCreate(storagePath, 0x30, 0), result))
        {
            return result;
        }
    }
    auto* info = new (kAllocBucketFileLayer) NANDFileInfo{-1, 0};
    if (info == nullptr)
    {
        return kFileErrorBusy;
    }
    if (!WiiHardDriveErrorUtils::handleError(
            NANDOpen(storagePath, info, writing ? kNANDAccessReadWrite : kNANDAccessRead), result))
    {
        // Nothing was opened, so only the memory is released.
        delete info;
        return result;
    }
    auto* handle = new (kAllocBucketFileLayer) WiiHardDriveFileHandleSynchronous(info, target.c_str(), flags);
    if (handle == nullptr || !handle->isValid())
    {
        // Without a handle nothing else owns info, so it is closed and freed here; an invalid
        // handle has already taken it, so only the handle is deleted.
        if (handle == nullptr)
        {
            NANDClose(info);
            delete info;
        }
        delete handle;
        return kFileErrorBusy;
    }
    out = handle;
    return kFileErrorSuccess;
}

eFileError FALHardDriveFileHandleFactoryWii::createAsynchronousFileHandle(char16_t const*, int,
                                                                          IFALFileHandleAsynchronous*& out)
{
    out = nullptr;
    return kFileErrorUndetermined;
}
