#pragma once
#include "core/file/IFALFileHandleFactory.h"

// Opens disc files, read-only, through the disc handles.
class FALFileHandleFactoryWii : public IFALFileHandleFactory
{
public:
    explicit FALFileHandleFactoryWii(int drive) : mDrive(drive) {}

    // A drive other than 0 answers 0 and leaves out untouched; a path that does not fit 256 bytes
    // gives 8.
    eFileError createSynchronousFileHandle(char16_t const* path, int flags,
                                           IFALFileHandleSynchronous*& out) override;
    eFileError createAsynchronousFileHandle(char16_t const* path, int flags,
                                            IFALFileHandleAsynchronous*& out) override;
    // The disc has no folders to make: 0.
    eFileError createDirectory(char16_t const*) override { return kFileErrorUndetermined; }
    void beginTestDriveAccessibility(char16_t const* path) override;
    void endTestDriveAccessibility() override;

private:
    int mDrive;
};
