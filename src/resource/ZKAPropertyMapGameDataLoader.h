#pragma once
#include "resource/IZKGameDataLoader.h"

class IZKAResourceSystem;
class IZKPropertyMapSerializable;

// Restores a serializable from the property-map file in its block. A block of another version,
// or one whose payload yields no map, is skipped and the serializable is left alone.
class ZKAPropertyMapGameDataLoader : public IZKGameDataLoader
{
public:
    ZKAPropertyMapGameDataLoader(ZKSaveBlockIDType type, IZKPropertyMapSerializable& serializable,
                                 IZKAResourceSystem& resourceSystem)
        : mType(type), mSerializable(serializable), mResourceSystem(resourceSystem)
    {
    }

    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return mType; }
    unsigned int getVersion() const override;

private:
    ZKSaveBlockIDType mType;
    IZKPropertyMapSerializable& mSerializable;
    IZKAResourceSystem& mResourceSystem;
};
