/*
 * Converts wide paths to the 8-bit form the disc library takes, then passes opens and the
 * drive-accessibility test on to the disc handle classes.
 */
#include "core/file/FALFileHandleFactoryWii.h"

#include "core/file/FALPath.h"
#include "core/file/WiiFileHandleAsynchronous.h"
#include "core/file/WiiFileHandleSynchronous.h"

eFileError FALFileHandleFactoryWii::createSynchronousFileHandle(char16_t const* path, int flags,
                                                                IFALFileHandleSynchronous*& out)
{
    if (mDrive != 0)
    {
        return kFileErrorUndetermined;
    }
    FALPath discPath;
    // A path that does not convert stops here with out null, before a handle class sees it.
    if (!discPath.set(path))
    {
        out = nullptr;
        return kFileErrorInvalidUse;
    }
    return WiiFileHandleSynchronous::create(discPath.c_str(), flags, out);
}

eFileError FALFileHandleFactoryWii::createAsynchronousFileHandle(char16_t const* path, int flags,
                                                                 IFALFileHandleAsynchronous*& out)
{
    if (mDrive != 0)
    {
        return kFileErrorUndetermined;
    }
    FALPath discPath;
    if (!discPath.set(path))
    {
        out = nullptr;
        return kFileErrorInvalidUse;
    }
    return WiiFileHandleAsynchronous::create(discPath.c_str(), flags, out);
}

void FALFileHandleFactoryWii::beginTestDriveAccessibility(char16_t const* path)
{
    FALPath discPath;
    // There is no result to return, so a path that does not convert starts no test and the caller
    // is not told.
    if (discPath.set(path))
    {
        WiiFileHandleSynchronous::beginTestDriveAccessibility(discPath.c_str());
    }
}

void FALFileHandleFactoryWii::endTestDriveAccessibility()
{
    // Called on the class, not on a handle, so it runs even when the begin call refused its path.
    WiiFileHandleSynchronous::endTestDriveAccessibility();
}
