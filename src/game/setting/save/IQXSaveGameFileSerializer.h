#pragma once

class IZKAGameDataSerializer;
class IZKGameDataLoaderRegistry;
class IZKGameDataSaver;
class ZKUnicodeString;

// Reads and writes one whole save file: the magic, a file-version block and one top-level block.
class IQXSaveGameFileSerializer
{
public:
    enum eReadResult
    {
        // No file, no data, no file-version block, or a version below the minimum.
        kReadNothing,
        kReadLoaded,
        // A block disagreed with its parent or the file: what was read before it is not to be trusted.
        kReadCorrupt,
    };

    virtual ~IQXSaveGameFileSerializer() = default;
    virtual eReadResult read(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size,
                             unsigned int defaultVersion, IZKGameDataLoaderRegistry& loaders,
                             unsigned int minimumVersion) = 0;
    // False when the content does not fit the file or the storage refused the write.
    virtual bool write(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size,
                       unsigned int fileVersion, IZKGameDataSaver& saver) = 0;
    // Leaves the file with the magic and no blocks.
    virtual bool clear(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size) = 0;
};
