#pragma once
#include "game/setting/save/IQXSaveGameFileSerializer.h"

class IZKASaveGameData;
class IZKErrorHandler;

// The save files' reader and writer. Files are big-endian whatever the host. A file whose content
// would not fit is not written, and a malformed file is reported.
class QXSaveGameFileSerializer final : public IQXSaveGameFileSerializer
{
public:
    explicit QXSaveGameFileSerializer(IZKErrorHandler& errors) : mErrors(errors) {}

    eReadResult read(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size,
                     unsigned int defaultVersion, IZKGameDataLoaderRegistry& loaders,
                     unsigned int minimumVersion) override;
    bool write(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size,
               unsigned int fileVersion, IZKGameDataSaver& saver) override;
    bool clear(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size) override;

    // Reads the blocks of a loaded image. Without a file-version block the first block is read as
    // the data with the default version when versionBlockRequired is false, else nothing is read.
    eReadResult readBlocks(IZKASaveGameData& data, ZKUnicodeString const& name, unsigned int defaultVersion,
                           IZKGameDataLoaderRegistry& loaders, unsigned int minimumVersion,
                           bool versionBlockRequired);

private:
    void report(char const* what, ZKUnicodeString const& name);

    IZKErrorHandler& mErrors;
};
