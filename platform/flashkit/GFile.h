/*
 * Abstract, reference-counted byte stream with a current position, through which the kit can read,
 * write, seek and ask for lengths without knowing where the data lies.
 */
#pragma once
#include "flashkit/GRefCountBase.h"

#include <cstdint>

// A file the kit reads movies from, supplied by the host's file opener.
class GFile : public GRefCountBase
{
public:
    // Seek and LSeek take the origin as a plain int, so these values must keep their numbers.
    enum SeekOrigin
    {
        Seek_Set = 0,
        Seek_Cur = 1,
        Seek_End = 2
    };

    virtual char const* GetFilePath() = 0;
    virtual bool IsValid() = 0;
    virtual bool IsWritable() = 0;
    virtual int Tell() = 0;
    // The L forms carry 64-bit positions and lengths, for values an int cannot hold.
    virtual std::int64_t LTell() = 0;
    virtual int GetLength() = 0;
    virtual std::int64_t LGetLength() = 0;
    virtual int GetErrorCode() = 0;
    virtual int Write(std::uint8_t const* data, int count) = 0;
    virtual int Read(std::uint8_t* buffer, int count) = 0;
    virtual int SkipBytes(int count) = 0;
    virtual int BytesAvailable() = 0;
    virtual bool Flush() = 0;
    virtual int Seek(int offset, int origin) = 0;
    virtual std::int64_t LSeek(std::int64_t offset, int origin) = 0;
    virtual bool ChangeSize(int newSize) = 0;
    virtual int CopyFromStream(GFile* file, int count) = 0;
    virtual bool Close() = 0;
};
