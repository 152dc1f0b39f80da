#pragma once
#include "core/file/eFileError.h"

// A platform file read whole in the background and polled for completion. Deleting it closes it.
class IFALFileHandleAsynchronous
{
public:
    virtual ~IFALFileHandleAsynchronous() = default;
    virtual bool isValid() const = 0;
    virtual eFileError read(void* bytes, unsigned long count) = 0;
    virtual eFileError write(void const* bytes, unsigned long count) = 0;
    virtual eFileError seek(int offset, int origin) = 0;
    virtual eFileError tell() = 0;
    virtual unsigned long size() = 0;
    // 0 failed, 1 done, 2 in progress.
    virtual int isOperationCompleted() = 0;
};
