#pragma once
#include "core/file/eFileError.h"

// Maps the flash-storage library's results to file-layer codes.
class WiiHardDriveErrorUtils
{
public:
    // True when the result counts as success (0 and above, or "already exists"). Sets code to the
    // result's meaning; a failure without a meaning of its own (-7, -13, -64, unknown results) gives
    // 0, never success.
    static bool handleError(int result, eFileError& code);
    static eFileError toFileError(int result);
};
