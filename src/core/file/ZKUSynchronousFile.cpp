/*
 * Wraps an owned platform handle: byte counts, position and size come back through out parameters
 * and are returned as unsigned int, with 0 when there is no handle.
 */
#include "core/file/ZKUSynchronousFile.h"

#include "core/file/IFALFileHandleSynchronous.h"

ZKUSynchronousFile::~ZKUSynchronousFile()
{
    close();
}

bool ZKUSynchronousFile::isValid() const
{
    return mpHandle != nullptr && mpHandle->isValid();
}

unsigned int ZKUSynchronousFile::read(void* out, unsigned int count)
{
    // Starting at 0 makes a missing handle answer that no bytes were read; callers learn of a
    // short read from this count.
    unsigned long got = 0;
    if (mpHandle != nullptr)
    {
        mpHandle->read(out, count, got);
    }
    return static_cast<unsigned int>(got);
}

unsigned int ZKUSynchronousFile::write(void const* bytes, unsigned int count)
{
    unsigned long written = 0;
    if (mpHandle != nullptr)
    {
        mpHandle->write(bytes, count, written);
    }
    return static_cast<unsigned int>(written);
}

bool ZKUSynchronousFile::seek(int offset, eSeekType type)
{
    return mpHandle != nullptr && mpHandle->seek(offset, type) == kFileErrorSuccess;
}

unsigned int ZKUSynchronousFile::tell() const
{
    unsigned long position = 0;
    // A failed query answers 0 as well, the same as a position at the start.
    if (mpHandle == nullptr || mpHandle->tell(position) != kFileErrorSuccess)
    {
        return 0;
    }
    return static_cast<unsigned int>(position);
}

void ZKUSynchronousFile::close()
{
    delete mpHandle;
    // Cleared because the destructor calls close again after an explicit close.
    mpHandle = nullptr;
}

unsigned int ZKUSynchronousFile::size() const
{
    unsigned long bytes = 0;
    if (mpHandle == nullptr || mpHandle->size(bytes) != kFileErrorSuccess)
    {
        return 0;
    }
    return static_cast<unsigned int>(bytes);
}
