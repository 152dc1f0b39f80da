#pragma once
#include "core/file/IZKFileUtilities.h"

// The flash storage's file utilities.
class ZKFileUtilitiesWiiHardDrive : public IZKFileUtilities
{
public:
    static constexpr unsigned int kBlockSize = 16384;

    // A missing file answers 1 with exists false; other failures their code.
    eFileError doesFileExist(char16_t const* path, bool& exists) const override;
    eFileError deleteFile(char16_t const* path) override;
    eFileError renameFile(char16_t const*, char16_t const*) override { return kFileErrorInvalidUse; }
    // 4 when the blocks (16384 bytes each) do not fit, 5 when the files do not.
    eFileError checkSpace(unsigned int bytes, unsigned int files, bool& enough) const override;
};
