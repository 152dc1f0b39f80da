#pragma once
#include "resource/ZKSaveBlockIDType.h"

class IZKGameDataLoaderRegistry;
class IZKStreamReader;

// Rebuilds what the blocks of one type hold.
class IZKGameDataLoader
{
public:
    virtual ~IZKGameDataLoader() = default;
    // Reads the payload of one block. fileVersion is the number of the file's file-version block,
    // to be passed on to what is restored; a loader that cannot read blockVersion reads nothing.
    virtual void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
                      unsigned int blockVersion) = 0;
    virtual ZKSaveBlockIDType getBlockType() const = 0;
    virtual unsigned int getVersion() const = 0;
};
