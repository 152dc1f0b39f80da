#pragma once
#include "core/file/eFileError.h"

// A file read in the background: a read is started and then polled until it completes.
class IZKUAsynchronousFile
{
public:
    enum eSeekType
    {
        kSeekStart = 0,
        kSeekCurrent = 1,
        kSeekEnd = 2,
    };

    virtual ~IZKUAsynchronousFile() = default;
    virtual bool isValid() const = 0;
    // 2 when the read has started (poll isOperationCompleted), 0 when it could not start.
    virtual eFileError read(void* out, unsigned int count) = 0;
    virtual bool seek(int offset, eSeekType type) = 0;
    virtual unsigned int tell() = 0;
    virtual void close() = 0;
    virtual unsigned int size() = 0;
    // 0 failed, 1 done, 2 in progress.
    virtual int isOperationCompleted() = 0;
};
