/*
 * Stands in for the resource system where code needs one but must get nothing from it. Lookups
 * answer with null, false or an empty name, and the calls that would register, evict or announce
 * something have empty bodies, so no call changes the object. The manager owns one equally empty
 * property map cache and lends it out by reference. A fake derives from the manager and overrides
 * the calls it wants answered, as CursorTestMaps does with load.
 */
#pragma once
// A resource manager that holds nothing and finds nothing; fakes override what a test needs.
#include "property/cache/IZKUPropertyMapCache.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKEntityPrecacheData.h"

class NullPropertyMapCache : public IZKUPropertyMapCache
{
public:
    void acceptPropertyVisitor(IZKPropertyVisitor&) const override {}
    void clearCache() override {}
    void removeDescription(ZKUResourceName const&) override {}
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUResourceName const&) override { return nullptr; }
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKStringToken const&) override { return nullptr; }
    ZKURefCountedPtr<IZKPropertyMap> findDescription(ZKUnicodeStringToken const&) override { return nullptr; }
};

class NullResourceManager : public IZKUResourceManager
{
public:
    void registerResourceType(ZKUResourceType, ZKUResourceLoader*, IZKUResourceFactory*) override {}
    void evictUnusedResourcesByType(ZKUResourceType) override {}
    void evictUnusedResources() override {}
    // The one yes-or-no answer in this class that is true; the others are false.
    bool timedEvict(unsigned int) override { return true; }
    void clearPropertyCache() override {}
    void garbageCollect() override {}
    bool getFilenameFromUnicodeString(ZKUnicodeString&, ZKUnicodeString const&,
                                      ZKUResourceType) const override
    {
        return false;
    }
    bool getFilename(ZKUnicodeString&, ZKUResourceName const&, ZKUResourceType) const override
    {
        return false;
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const&, bool, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        return nullptr;
    }
    bool doesResourceExist(ZKUResourceName const&, bool, ZKUResourceType) const override { return false; }
    bool buildFilename(ZKUnicodeString&, ZKUResourceLoader const&) const override { return false; }
    bool fileExists(ZKUnicodeString&, bool, Extensions const&) const override { return false; }
    ZKURefCountedPtr<IZKPropertyMap> getDescriptionFromCreationData(IZKPropertyMap const&) override
    {
        return nullptr;
    }
    ZKUResourceName getDescriptionName(IZKPropertyMap const&) const override { return ZKUResourceName(); }
    ZKEntityPrecacheData* precacheEntity(IZKPropertyMap const&) override { return nullptr; }
    // A reference cannot be null, so a real cache object has to stand behind it. It is a member,
    // so the reference holds only as long as the manager lives.
    IZKUPropertyMapCache& getPropertyMapCache() override { return mCache; }
    void notifyBatchLoadBegin(IZKUResourceBundle const&) override {}
    void notifyBatchLoadEnd() override {}

private:
    NullPropertyMapCache mCache;
};
