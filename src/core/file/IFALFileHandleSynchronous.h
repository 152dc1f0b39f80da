#pragma once
#include "core/file/eFileError.h"

// A platform file opened for blocking reads, writes and seeks. Deleting it closes it.
class IFALFileHandleSynchronous
{
public:
    virtual ~IFALFileHandleSynchronous() = default;
    virtual bool isValid() const = 0;
    virtual eFileError read(void* bytes, unsigned long count, unsigned long& got) = 0;
    virtual eFileError write(void const* bytes, unsigned long count, unsigned long& written) = 0;
    // Origins: 0 from the start, 1 from the current position, 2 from the end.
    virtual eFileError seek(int offset, int origin) = 0;
    virtual eFileError tell(unsigned long& position) = 0;
    // By default found by seeking to the end and back: the first step that fails gives the result,
    // and the size is 0 unless all succeed.
    virtual eFileError size(unsigned long& size);
};
