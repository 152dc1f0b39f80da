#pragma once
#include "resource/IZKGameDataLoader.h"

// Reads the nested blocks of a compound block through the same registry, up to its end.
class ZKACompoundGameDataLoader : public IZKGameDataLoader
{
public:
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockCompound; }
    unsigned int getVersion() const override;
};
