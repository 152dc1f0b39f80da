#pragma once
#include "core/file/IZKUSynchronousFile.h"

// A synchronous file over a block of memory, whose block callers may reach directly.
class IZKUFileFromMem : public IZKUSynchronousFile
{
public:
    virtual unsigned char* getBuffer() = 0;
};
