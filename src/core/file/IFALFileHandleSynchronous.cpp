/*
 * Derives a file's size from seek and tell alone, each step running only while the previous ones
 * succeeded.
 */
#include "core/file/IFALFileHandleSynchronous.h"

eFileError IFALFileHandleSynchronous::size(unsigned long& size)
{
    size = 0;
    unsigned long position = 0;
    unsigned long end = 0;
    eFileError result = tell(position);
    if (result == kFileErrorSuccess)
    {
        result = seek(0, 2);
    }
    if (result == kFileErrorSuccess)
    {
        result = tell(end);
    }
    if (result == kFileErrorSuccess)
    {
        // From position 100 in a 300-byte file, end is 300 and this seek returns to 100.
        result = seek(static_cast<int>(position), 0);
    }
    if (result == kFileErrorSuccess)
    {
        size = end;
    }
    return result;
}
