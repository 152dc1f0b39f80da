#pragma once
#include "resource/IZKGameDataSaver.h"

class IZKGameDataSaverCollection;

// A compound block over savers that another object keeps and may change between saves.
class ZKAExternalCompoundGameDataSaver : public IZKGameDataSaver
{
public:
    explicit ZKAExternalCompoundGameDataSaver(IZKGameDataSaverCollection& collection)
        : mCollection(collection)
    {
    }

    // The count is asked again before each saver.
    void save(IZKStreamWriter& writer) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockCompound; }
    unsigned int getVersion() const override;

private:
    IZKGameDataSaverCollection& mCollection;
};
