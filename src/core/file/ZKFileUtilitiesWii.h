#pragma once
#include "core/file/IZKFileUtilities.h"

// The disc's file utilities: it answers whether files exist and refuses to change.
class ZKFileUtilitiesWii : public IZKFileUtilities
{
public:
    // 1, with exists false also for a path that does not fit 256 bytes.
    eFileError doesFileExist(char16_t const* path, bool& exists) const override;
    eFileError deleteFile(char16_t const*) override { return kFileErrorInvalidUse; }
    eFileError renameFile(char16_t const*, char16_t const*) override { return kFileErrorInvalidUse; }
    // The disc has no room to give: enough is false.
    eFileError checkSpace(unsigned int, unsigned int, bool& enough) const override
    {
        enough = false;
        return kFileErrorSuccess;
    }
};
