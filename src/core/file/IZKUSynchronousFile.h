#pragma once

// A file opened for synchronous reads and writes. Counts, positions and sizes are unsigned 32-bit.
// The null file (isValid false) stands for a file that could not be opened.
class IZKUSynchronousFile
{
public:
    enum eSeekType
    {
        kSeekStart = 0,
        kSeekCurrent = 1,
        kSeekEnd = 2,
    };

    virtual ~IZKUSynchronousFile() = default;
    virtual bool isValid() const = 0;
    // Bytes read, fewer than count at the end of the file or on an error.
    virtual unsigned int read(void* out, unsigned int count) = 0;
    // Bytes written, fewer than count when the file could not take them all.
    virtual unsigned int write(void const* bytes, unsigned int count) = 0;
    virtual bool seek(int offset, eSeekType type) = 0;
    virtual unsigned int tell() const = 0;
    virtual void close() = 0;
    virtual unsigned int size() const = 0;
};
