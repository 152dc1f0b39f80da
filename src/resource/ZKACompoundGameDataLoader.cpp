/*
 * Loads a compound block by handing its nested blocks back to the reader along with the registry;
 * a block of another version is left unread.
 */
#include "resource/ZKACompoundGameDataLoader.h"

#include "resource/IZKStreamReader.h"
#include "resource/ZKACompoundGameDataSaver.h"

void ZKACompoundGameDataLoader::load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry,
                                     unsigned int fileVersion, unsigned int blockVersion)
{
    if (blockVersion == getVersion())
    {
        reader.readAllBlocks(registry, fileVersion);
    }
}

unsigned int ZKACompoundGameDataLoader::getVersion() const
{
    // Shares the saver's constant, so load accepts the version the saver writes.
    return ZKACompoundGameDataSaver::kCurrentVersion;
}
