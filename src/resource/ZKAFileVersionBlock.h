#pragma once
#include "resource/IZKGameDataLoader.h"
#include "resource/IZKGameDataSaver.h"

// The block at the head of a save file: the number of the file's version. One object writes and
// reads it; a block of an unknown version leaves the number given to the constructor.
class ZKAFileVersionBlock : public IZKGameDataSaver, public IZKGameDataLoader
{
public:
    explicit ZKAFileVersionBlock(unsigned int fileVersion) : mFileVersion(fileVersion) {}

    unsigned int getFileVersion() const { return mFileVersion; }

    void save(IZKStreamWriter& writer) override;
    // Version 1 stored a signed byte, which is sign-extended.
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockFileVersion; }
    unsigned int getVersion() const override { return kCurrentVersion; }

private:
    static constexpr unsigned int kCurrentVersion = 2;

    unsigned int mFileVersion;
};
