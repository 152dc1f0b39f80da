#pragma once
#include "core/file/eFileError.h"

class IFALFileHandleAsynchronous;
class IFALFileHandleSynchronous;

// Opens the file handles of one storage device. The out-handle is set only on success.
class IFALFileHandleFactory
{
public:
    virtual ~IFALFileHandleFactory() = default;
    virtual eFileError createSynchronousFileHandle(char16_t const* path, int flags,
                                                   IFALFileHandleSynchronous*& out) = 0;
    virtual eFileError createAsynchronousFileHandle(char16_t const* path, int flags,
                                                    IFALFileHandleAsynchronous*& out) = 0;
    virtual eFileError createDirectory(char16_t const* path) = 0;
    virtual void beginTestDriveAccessibility(char16_t const* path) = 0;
    virtual void endTestDriveAccessibility() = 0;
};
