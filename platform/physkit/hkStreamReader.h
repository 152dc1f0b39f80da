#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

// The kit's source of bytes. The loader reads a file front to back through read; the other
// operations let a reader offer marks and seeking.
class hkStreamReader : public hkReferencedObject
{
public:
    enum SeekWhence
    {
        STREAM_SET = 0,
        STREAM_CUR = 1,
        STREAM_END = 2,
    };

    // False once a read or skip came up short or a rewind failed.
    virtual bool isOk() const = 0;
    // Reads up to n bytes; returns how many were read.
    virtual int read(void* buffer, int n) = 0;
    virtual int skip(int n) = 0;
    virtual bool markSupported() const = 0;
    // Remembers the position; rewindToMark may return to it while at most markLimit bytes were
    // read past it.
    virtual hkResult setMark(int markLimit) = 0;
    virtual hkResult rewindToMark() = 0;
    virtual bool seekTellSupported() const = 0;
    virtual hkResult seek(int offset, SeekWhence whence) = 0;
    virtual int tell() const = 0;
};
