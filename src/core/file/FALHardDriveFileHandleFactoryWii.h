#pragma once
#include "core/file/IFALFileHandleFactory.h"

// Opens flash-storage files. A write goes to "/tmp/" followed by the path, which replaces the file
// itself when the handle closes.
class FALHardDriveFileHandleFactoryWii : public IFALFileHandleFactory
{
public:
    // Initialises the storage library; a failure is retried at every open.
    FALHardDriveFileHandleFactoryWii();

    // 6 for flag 0x04; 8 for a path that does not fit 256 bytes or leaves the storage's folders;
    // the storage library's failures mapped otherwise. A temporary file left by an earlier failed
    // save is replaced, never written over in place.
    eFileError createSynchronousFileHandle(char16_t const* path, int flags,
                                           IFALFileHandleSynchronous*& out) override;
    // The flash storage is read synchronously only: 0.
    eFileError createAsynchronousFileHandle(char16_t const*, int, IFALFileHandleAsynchronous*& out) override;
    eFileError createDirectory(char16_t const*) override { return kFileErrorUndetermined; }
    void beginTestDriveAccessibility(char16_t const*) override {}
    void endTestDriveAccessibility() override {}

private:
    bool mInitialised = false;
};
