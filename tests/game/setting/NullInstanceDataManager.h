/*
 * Gives tests an instance data manager that stores nothing: its methods ignore their input and
 * answer with null, false, an empty token or string, or the invalid identifier. A fake derives
 * from it and overrides just the calls its test depends on, so the rest of a wide interface needs
 * no code there. The one working object it hands out is a texture map, which has to exist because
 * its getter returns a reference, and that map is built over a codec that yields neither data nor
 * textures.
 */
#pragma once
// Instance data that holds nothing; fakes override what a test follows.
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKStringToken.h"
#include "core/string/ZKUnicodeString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "render/material/IZKRTexture.h"
#include "resource/IZKTextureCompressor.h"
#include "resource/IZKTextureDecompressor.h"
#include "resource/ZKASavableTextureMap.h"

// Compresses and decompresses nothing.
class NullThumbnailCodec : public IZKTextureCompressor, public IZKTextureDecompressor
{
public:
    // The result is a null pointer, not an empty buffer, so code that uses it has to check before
    // reading a size or bytes.
    IZKDataBuffer* compressTexture(ZKURefCountedPtr<IZKRTexture>, eAllocBucket) override { return nullptr; }
    ZKURefCountedPtr<IZKRTexture> createTexture(IZKBufferedInput&, int) override { return nullptr; }
};

class NullInstanceDataManager : public IZKInstanceDataManager
{
public:
    // Neither the map nor the version is looked at, so state that a derived fake keeps is
    // unchanged by a load unless the fake overrides this.
    void loadFromPropertyMap(IZKPropertyMap const&, unsigned int) override {}
    void saveToPropertyMap(IZKPropertyMap&) override {}
    ZKURefCountedPtr<IZKRTexture> getThumbnail(unsigned int) override { return nullptr; }
    bool hasThumbnail(unsigned int) const override { return false; }
    // False agrees with hasThumbnail, which goes on denying the thumbnail after this call.
    bool setThumbnail(unsigned int, ZKURefCountedPtr<IZKRTexture> const&) override { return false; }
    void removeThumbnail(unsigned int) override {}
    void restrictThumbnailsToFamily(ZKStringToken const&) override {}
    void restrictThumbnailsToInstance(ZKStringToken const&) override {}
    void removeAllThumbnails() override {}
    void moveThumbnailToTextureMap(IZKPropertyMap&) override {}
    void loadThumbnailAndMoveToTextureMap(ZKUResourceName const&, IZKPropertyMap const&) override {}
    void prepareThumbnails() override {}
    // Clears the vector so that a caller reusing one doesn't take ids from an earlier call for an
    // answer.
    void getListOfSettingInstancesIDs(std::vector<ZKStringToken>& out) const override { out.clear(); }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const&) const override { return nullptr; }
    bool setSettingFile(ZKStringToken const&, ZKUnicodeStringToken const&) override { return false; }
    bool addNewSettingInstance(ZKStringToken const&, ZKUnicodeString const&) override { return false; }
    void deleteSettingInstance(ZKStringToken const&) override {}
    ZKStringToken getAnimalFamilyForSettingID(ZKStringToken const&) const override { return ZKStringToken(); }
    ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(unsigned int) const override { return nullptr; }
    ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(ZKStringToken const&, unsigned int) const override
    {
        return nullptr;
    }
    // The vector is left as it came, so pass an empty one if the result is to read as no entities.
    void getEntityGUIDListForSetting(ZKStringToken const&, std::vector<unsigned int>&) const override {}
    void operateOnEntityInstances(IZKPropertyMapOperator&) override {}
    void operateOnEntityInstances(ZKStringToken const&, IZKPropertyMapOperator&) override {}
    ZKASavableTextureMap& getSavableTextureMap() override { return mThumbnails; }
    ZKURefCountedPtr<IZKPropertyVector> getEntitiesForSettingInstance(ZKStringToken const&) const override
    {
        return nullptr;
    }
    void addEntityInstance(ZKStringToken const&, ZKURefCountedPtr<IZKPropertyMap>) override {}
    void removeEntityInstanceByGUID(ZKStringToken const&, unsigned int) override {}
    void moveEntityInstance(ZKStringToken const&, ZKStringToken const&, unsigned int) override {}
    ZKStringToken getSettingIDForInstanceByGUID(unsigned int) const override { return ZKStringToken(); }
    ZKStringToken deleteEntityInstanceByGUID(unsigned int) override { return ZKStringToken(); }
    void animalDestroyed(unsigned int) override {}
    void deleteAllEntityInstancesInSetting(ZKStringToken const&) override {}
    ZKUnicodeString getSettingDisplayName(ZKStringToken const&) const override { return ZKUnicodeString(); }
    ZKIdentifier getSettingIDForInstanceID(ZKStringToken const&) const override
    {
        // Unlike the token getters above, this one answers with the named sentinel, which callers
        // can compare against.
        return ZKIdentifier::sInvalidIdentifier;
    }
    void addBuildData(ZKABuildData const&) override {}
    void removeBuildData(unsigned int) override {}
    void clearTransientBuildData() override {}
    ZKABuildData const* getBuildData(unsigned int, ZKStringToken const&) override { return nullptr; }
    void placeBuildItems(ZKStringToken const&, IZKEntityMgr&) override {}
    bool loadGameStartingInstancesConfig() override { return false; }
    bool loadDeveloperStartingInstancesConfig() override { return false; }
    // A fake that overrides just one addEntityInstance overload hides the other for calls made
    // through the fake's own type; calls through the interface still reach both.
    bool addEntityInstance(ZKStringToken const&, ZKURefCountedPtr<IZKPropertyMap>, bool) override { return false; }

private:
    // Must stay above mThumbnails: members are constructed in the order of declaration, and the
    // map is constructed from this codec. One object fills both constructor arguments because it
    // implements both the compressor and the decompressor interface.
    NullThumbnailCodec mCodec;
    ZKASavableTextureMap mThumbnails{mCodec, mCodec};
};
