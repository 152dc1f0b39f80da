#pragma once
#include "core/memory/ZKAllocator.h"
#include "property/value/ZKUMapImpl.h"
#include "resource/IZKASavableTextureMap.h"
#include "resource/IZKGameDataSaver.h"

#include <vector>

class IZKDataBuffer;
class IZKTextureCompressor;
class IZKTextureDecompressor;
class ZKASavableTexture;

// The savable textures by id, saved as block 9. Ids renamed or destroyed before the save data
// holding them is loaded are remembered and applied when the textures arrive from a load; content
// set since the last save wins over content from a load.
class ZKASavableTextureMap : public IZKGameDataSaver, public IZKASavableTextureMap
{
public:
    ZKASavableTextureMap(IZKTextureCompressor& compressor, IZKTextureDecompressor& decompressor)
        : mCompressor(compressor), mDecompressor(decompressor)
    {
    }
    ~ZKASavableTextureMap() override;
    ZKASavableTextureMap(ZKASavableTextureMap const&) = delete;
    ZKASavableTextureMap& operator=(ZKASavableTextureMap const&) = delete;

    // A new texture decompressed from the id's data; null when no texture has the id.
    ZKURefCountedPtr<IZKRTexture> get(unsigned int id);
    bool has(unsigned int id) const;
    // Takes data over as new content; true when a pending rename or destroyed id was consumed.
    bool set(unsigned int id, IZKDataBuffer const* data);
    void updateID(unsigned int oldId, unsigned int newId);
    // True when there was a texture; the map then holds less than was loaded.
    bool remove(unsigned int id);

    void save(IZKStreamWriter& writer) override;
    void load(IZKStreamReader& reader, IZKGameDataLoaderRegistry& registry, unsigned int fileVersion,
              unsigned int blockVersion) override;
    ZKSaveBlockIDType getBlockType() const override { return kSaveBlockSavableTextureMap; }
    unsigned int getVersion() const override { return kCurrentVersion; }
    void clear() override;
    bool isDirty() override;
    bool isSubset() override { return mSubset; }
    void set(unsigned int id, ZKURefCountedPtr<IZKRTexture>& texture) override;
    void destroy(unsigned int id) override;
    void prepare() override;

private:
    static constexpr unsigned int kCurrentVersion = 2;
    static constexpr eAllocBucket kAllocBucketTextures = static_cast<eAllocBucket>(41);
    // An id and a size come before every texture's bytes.
    static constexpr unsigned int kEntryHeaderSize = 8;

    using Textures = ZKUMapImpl<unsigned int, ZKASavableTexture*, kAllocBucketTextures>;

    // Applies a pending rename to id and consumes a destroyed id; false when the id was destroyed.
    bool shouldInsert(unsigned int& id, bool& changed);
    bool store(unsigned int id, IZKDataBuffer const* data, bool newContent, bool sort);
    void forgetFixups();

    IZKTextureCompressor& mCompressor;
    IZKTextureDecompressor& mDecompressor;
    Textures mTextures;
    ZKUMapImpl<unsigned int, unsigned int, kAllocBucketLoading> mRenames;
    std::vector<unsigned int, ZKAllocator<unsigned int, kAllocBucketGeneral>> mDestroyed;
    bool mDirty = false;
    bool mSubset = false;
};
