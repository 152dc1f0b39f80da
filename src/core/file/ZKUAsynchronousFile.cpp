/*
 * Forwards file operations to the owned platform handle, with a null check so that they still
 * answer after close.
 */
#include "core/file/ZKUAsynchronousFile.h"

#include "core/file/IFALFileHandleAsynchronous.h"

ZKUAsynchronousFile::~ZKUAsynchronousFile()
{
    close();
}

bool ZKUAsynchronousFile::isValid() const
{
    return mpHandle != nullptr && mpHandle->isValid();
}

eFileError ZKUAsynchronousFile::read(void* out, unsigned int count)
{
    return mpHandle != nullptr ? mpHandle->read(out, count) : kFileErrorUndetermined;
}

bool ZKUAsynchronousFile::seek(int offset, eSeekType type)
{
    return mpHandle != nullptr && mpHandle->seek(offset, type) == kFileErrorSuccess;
}

unsigned int ZKUAsynchronousFile::tell()
{
    return mpHandle != nullptr ? static_cast<unsigned int>(mpHandle->tell()) : 0;
}

void ZKUAsynchronousFile::close()
{
    // Deleting null does nothing, and clearing the pointer lets the destructor run close again
    // after an explicit close without deleting twice.
    delete mpHandle;
    mpHandle = nullptr;
}

unsigned int ZKUAsynchronousFile::size()
{
    return mpHandle != nullptr ? static_cast<unsigned int>(mpHandle->size()) : 0;
}

int ZKUAsynchronousFile::isOperationCompleted()
{
    return mpHandle != nullptr ? mpHandle->isOperationCompleted() : 0;
}
