#pragma once
#include "core/file/FALDeviceRegistry.h"
#include "core/file/eFileError.h"

// File operations besides reading and writing on one storage device, found per virtual device
// through the registry.
class IZKFileUtilities : public FALDeviceRegistry<IZKFileUtilities>
{
public:
    virtual ~IZKFileUtilities() = default;
    virtual eFileError doesFileExist(char16_t const* path, bool& exists) const = 0;
    virtual eFileError deleteFile(char16_t const* path) = 0;
    virtual eFileError renameFile(char16_t const* source, char16_t const* target) = 0;
    // Whether bytes more bytes in files more files fit the device.
    virtual eFileError checkSpace(unsigned int bytes, unsigned int files, bool& enough) const = 0;
};
