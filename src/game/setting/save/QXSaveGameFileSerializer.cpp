/*
 * Moves one save file between storage and the loaders or saver that its owner supplies. Reading
 * fetches the whole image into a QXSaveGameData, lets the leading file-version block settle the
 * version, and hands the block after it to the caller's loaders. Writing builds the same layout in
 * memory, version block first, and passes the image to the serializer only when everything fitted.
 * Nothing but the error handler is kept between calls.
 */
#include "game/setting/save/QXSaveGameFileSerializer.h"

#include "core/math/IZKErrorHandler.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeString.h"
#include "game/setting/save/QXSaveGameData.h"
#include "resource/IZKAGameDataSerializer.h"
#include "resource/ZKAFileVersionBlock.h"
#include "resource/ZKAGameDataLoaderRegistry.h"
#include "resource/ZKAStreamReader.h"
#include "resource/ZKAStreamWriter.h"
#include "resource/ZKNullByteSwizzler.h"

IQXSaveGameFileSerializer::eReadResult QXSaveGameFileSerializer::read(
    IZKAGameDataSerializer& serializer, ZKUnicodeString const& name, unsigned int size, unsigned int defaultVersion,
    IZKGameDataLoaderRegistry& loaders, unsigned int minimumVersion)
{
    QXSaveGameData data(size);
    if (!serializer.loadData(name, data))
    {
        return kReadNothing;
    }
    if (!data.hasData())
    {
        // A file the game cleared holds the magic and nothing else; one without the magic was
        // written by something else or damaged.
        if (!data.hasMagic())
        {
            report("is damaged: it does not begin with the save magic; what it holds is not used", name);
        }
        return kReadNothing;
    }
    return readBlocks(data, name, defaultVersion, loaders, minimumVersion, true);
}

IQXSaveGameFileSerializer::eReadResult QXSaveGameFileSerializer::readBlocks(
    IZKASaveGameData& data, ZKUnicodeString const& name, unsigned int defaultVersion,
    IZKGameDataLoaderRegistry& loaders, unsigned int minimumVersion, bool versionBlockRequired)
{
    ZKAStreamReader reader(data.getFile());
    IZKStreamReader::BlockHeader header = reader.readBlockHeader();
    unsigned int fileVersion = defaultVersion;
    if (header.blockType == kSaveBlockFileVersion && !reader.isCorrupt())
    {
        ZKAFileVersionBlock version(defaultVersion);
        ZKAGameDataLoaderRegistry versionLoader(false);
        versionLoader.addLoader(&version);
        reader.readBlock(header, versionLoader, 0);
        fileVersion = version.getFileVersion();
        header = reader.readBlockHeader();
    }
    else if (versionBlockRequired)
    {
        return kReadNothing;
    }
    // With a minimum of 1, a file of version 0 ends here as kReadNothing and without a report; a
    // minimum of 0 turns no file away.
    if (fileVersion < minimumVersion)
    {
        return kReadNothing;
    }
    // The header may itself have been cut short. The second test below catches that case as well
    // as a failure inside the block.
    if (!reader.isCorrupt())
    {
        reader.readBlock(header, loaders, fileVersion);
    }
    // Damage inside the block shows only after the loaders have run, so a loader that must not
    // take half a block has to ask the reader itself before it changes anything.
    if (reader.isCorrupt())
    {
        report("is damaged: a block does not fit its file; what it holds is not used", name);
        return kReadCorrupt;
    }
    return kReadLoaded;
}

bool QXSaveGameFileSerializer::write(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name,
                                     unsigned int size, unsigned int fileVersion, IZKGameDataSaver& saver)
{
    QXSaveGameData data(size);
    if (data.getDataBufferSize() != size)
    {
        report("is not saved: no memory for its image", name);
        return false;
    }
    ZKNullByteSwizzler const swizzler;
    ZKAStreamWriter writer(data.getFile(), swizzler);
    ZKAFileVersionBlock version(fileVersion);
    writer.writeBlock(version);
    writer.writeBlock(saver);
    // Tested before saveData, so an image that is cut short never replaces the file on storage.
    if (writer.hasFailed())
    {
        report("is not saved: its content does not fit the file", name);
        return false;
    }
    return serializer.saveData(name, data);
}

bool QXSaveGameFileSerializer::clear(IZKAGameDataSerializer& serializer, ZKUnicodeString const& name,
                                     unsigned int size)
{
    QXSaveGameData data(size);
    // The image is saved as constructed, with no block written to it. A later read() finds no data
    // in it and returns kReadNothing.
    return data.getDataBufferSize() == size && serializer.saveData(name, data);
}

void QXSaveGameFileSerializer::report(char const* what, ZKUnicodeString const& name)
{
    // The texts passed as what continue a sentence that starts with the file name, as in "Save
    // file Locale is not saved: no memory for its image."
    ZKString narrow;
    narrow.convert(name.c_str());
    ZKString line;
    line.printf("Save file %s %s.", narrow.c_str(), what);
    mErrors.report(line.c_str());
}
