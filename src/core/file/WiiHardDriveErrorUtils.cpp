/*
 * Turns NAND library results into file-layer codes through one switch, with toFileError passing on
 * only the code that handleError sets.
 */
#include "core/file/WiiHardDriveErrorUtils.h"

bool WiiHardDriveErrorUtils::handleError(int result, eFileError& code)
{
    // Byte counts are non-negative, so 32 passes as success just as 0 does; callers must compare
    // the count themselves to notice a short transfer.
    if (result >= 0 || result == -6)
    {
        code = kFileErrorSuccess;
        return true;
    }
    switch (result)
    {
    case -1:
        code = kFileErrorAccessDenied;
        break;
    case -2:
    case -3:
        code = kFileErrorBusy;
        break;
    case -4:
    case -15:
        code = kFileErrorCorrupt;
        break;
    case -5:
    case -128:
        code = kFileErrorFatal;
        break;
    case -8:
    case -10:
    case -14:
        code = kFileErrorInvalidUse;
        break;
    case -9:
        code = kFileErrorOutOfSpace;
        break;
    case -11:
        code = kFileErrorOutOfEntries;
        break;
    case -12:
        code = kFileErrorFileNotFound;
        break;
    default:
        code = kFileErrorUndetermined;
        break;
    }
    return false;
}

eFileError WiiHardDriveErrorUtils::toFileError(int result)
{
    // This initial value never survives, because handleError assigns code on every path.
    eFileError code = kFileErrorUndetermined;
    handleError(result, code);
    return code;
}
