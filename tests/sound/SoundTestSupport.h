/*
 * Lets sound code load its banks and configuration without a mounted disc. soundTestConfigure
 * fills the file system with bank bytes and the resource manager with property maps, and has to
 * run before anything asks for them. A bank request then goes through the resource manager's cache
 * to the registered loader, which is handed the file system to read from, while a property map is
 * simply looked up by name. Counters of openings, closings and bank loads let a test check how
 * often this happens.
 */
#pragma once
// The kit sound manager's surroundings in tests: the sample disc's two banks served from memory
// through a file system and a resource manager that keeps one resource per name, as the program's
// does, and the sound manager's configuration built in the test.
#include "core/file/IZKUFileSystem.h"
#include "core/file/IZKUResourceFactory.h"
#include "core/file/ZKUFileFromMem.h"
#include "core/file/ZKUResourceType.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyPair.h"
#include "property/value/ZKPropertyValueFactory.h"
#include "property/value/ZKPropertyVector.h"
#include "resource/ZKAResourceManager.h"
#include "support/NullResourceManager.h"

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

inline std::vector<unsigned char> soundTestDiscBank(char const* file)
{
    // Binary mode keeps the bank's bytes unchanged. A file that cannot be opened gives an empty
    // vector and no error.
    std::ifstream in(std::string(ZK_SAMPLE_DISC) + "/data/00_Retail/Sound/00_Retail/" + file, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Files by exact name, from memory.
class SoundTestFileSystem : public IZKUFileSystem
{
public:
    IZKUSynchronousFile* openFile(ZKUnicodeString const& name, ZKUFileMode::eAccessMode, ZKUFileMode::eOpenMode,
                                  eAllocBucket bucket) override
    {
        // Counted before the lookup, so a request for an unknown name counts as well, although it
        // has no matching close.
        ++opens;
        auto const found = files.find(std::u16string(name.c_str(), name.length()));
        if (found == files.end())
            return nullptr;
        auto* const file = new ZKUFileFromMem(static_cast<unsigned int>(found->second.size()), bucket, 32);
        file->write(found->second.data(), static_cast<unsigned int>(found->second.size()));
        // Writing leaves the position at the end, so without this seek a reader would start behind
        // the last byte.
        file->seek(0, IZKUSynchronousFile::kSeekStart);
        return file;
    }
    // Files made by openFile belong to the caller until they are handed back here, where they are
    // deleted.
    void closeFile(IZKUSynchronousFile* file) override
    {
        ++closes;
        delete file;
    }
    // Answers false even for names that openFile would find, so callers have to open a file to
    // learn whether it is there.
    bool fileExists(ZKUnicodeString const&) override { return false; }
    IZKUSynchronousFile* createFile(ZKUnicodeString const&, ZKUFileMode::eOpenMode, eAllocBucket) override
    {
        return nullptr;
    }
    void mountDrive(IZKUFileSystemDrive*) override {}
    void mountDriveLowestPriority(IZKUFileSystemDrive*) override {}
    void dismountDrive(IZKUFileSystemDrive*) override {}
    bool fileExistsWithPermutations(ZKUnicodeString&, IFilenamePermutations&, eDriveFilter) override { return false; }

    std::map<std::u16string, std::vector<unsigned char>> files;
    int opens = 0;
    int closes = 0;
};

// Property maps by name; banks (type 16) through the registered loader, named "<name>.bnk" after the
// name is confined and lowered as the program's resource manager does, held until evicted unused.
class SoundTestResourceManager : public NullResourceManager
{
public:
    explicit SoundTestResourceManager(IZKUFileSystem& fileSystem) : mFileSystem(fileSystem) {}

    void registerResourceType(ZKUResourceType type, ZKUResourceLoader* loader, IZKUResourceFactory* factory) override
    {
        // Takes ownership of the bank loader and its factory; registering banks again replaces and
        // deletes the earlier pair.
        if (type == kResourceTypeBnk)
        {
            mLoader.reset(loader);
            mFactory.reset(factory);
        }
    }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool, ZKUResourceType type,
                                             IZKUFileSystemDrive*) const override
    {
        ZKUnicodeString normalized(name.getStr());
        // A name that cannot be normalized is refused here for every type, before any lookup.
        if (!ZKAResourceManager::normalizeName(normalized))
            return nullptr;
        std::u16string const key(normalized.c_str(), normalized.length());
        if (type == kResourceTypePMap)
        {
            // Maps are looked up by the name as given, capitals included, and not by the
            // normalized key. Their entries must be spelled as the program asks for them.
            auto const found = maps.find(std::u16string(name.getStr().c_str(), name.getStr().length()));
            return found == maps.end() ? nullptr : ZKURefCountedConstPtr<IZKUResource>(found->second.get());
        }
        // Banks can be loaded only after a loader has been registered; until then the result is
        // null.
        if (type != kResourceTypeBnk || !mLoader)
            return nullptr;
        auto const cached = mBanks.find(key);
        if (cached != mBanks.end())
            return cached->second;
        // Cached banks have returned above, so this counts calls to the loader, failed ones
        // included.
        ++bankLoads;
        // With the key "sound/ui" the loader is asked for "sound/ui.bnk", which is how the file
        // system's entries are spelled. A failed load is not cached, so the next request tries
        // again.
        ZKURefCountedConstPtr<IZKUResource> const bank =
            mLoader->load(name, ZKUnicodeString((key + u".bnk").c_str()), mFileSystem, *mFactory, *this, nullptr);
        if (bank)
            mBanks[key] = bank;
        return bank;
    }
    void evictUnusedResourcesByType(ZKUResourceType type) override
    {
        // A count of 1 means that the cache holds the last reference. Banks still in use elsewhere
        // stay, and a later load of them gives the same resource.
        if (type == kResourceTypeBnk)
            std::erase_if(mBanks, [](auto const& entry) { return entry.second->getRefCount() == 1; });
    }
    bool getFilenameFromUnicodeString(ZKUnicodeString& path, ZKUnicodeString const& name,
                                      ZKUResourceType type) const override
    {
        // Every question is logged and the path is filled in for any type, but the answer is true
        // only for banks.
        asked.emplace_back(name.c_str(), name.length());
        path = ZKUnicodeString((u"disc/" + std::u16string(name.c_str(), name.length())).c_str());
        return type == kResourceTypeBnk;
    }

    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
    // Mutable, like the load counter and the bank cache, because the resource manager's const
    // methods change them.
    mutable std::vector<std::u16string> asked;
    mutable int bankLoads = 0;

private:
    IZKUFileSystem& mFileSystem;
    std::unique_ptr<ZKUResourceLoader> mLoader;
    std::unique_ptr<IZKUResourceFactory> mFactory;
    mutable std::map<std::u16string, ZKURefCountedConstPtr<IZKUResource>> mBanks;
};

// Wraps a token and a value as a pair, and the pair as a property value that can be added to a
// vector. The value type must name the type the value was made with.
inline ZKPropertyValue* soundTestPair(ZKStringToken const& key, ZKPropertyType valueType, ZKPropertyValue* value)
{
    ZKURefCountedPtr<IZKPropertyPair> const pair(new ZKPropertyPair(
        kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, key),
        valueType, value));
    return ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, pair);
}

// The sample disc's configuration: prefix "sound/", banks Init and UI (both crucial), and the global
// events the disc maps.
inline void soundTestConfigure(SoundTestResourceManager& resources, SoundTestFileSystem& files)
{
    // The keys are in lower case because bank names are lowered before the file is opened, while
    // the files on the sample disc are read by their own spelling.
    files.files[u"sound/init.bnk"] = soundTestDiscBank("Init.bnk");
    files.files[u"sound/ui.bnk"] = soundTestDiscBank("UI.bnk");
    ZKPropertyMapFactory factory;
    ZKURefCountedPtr<IZKPropertyMap> const config = factory.createPropertyMap(kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyMap> const data = factory.createPropertyMap(kAllocBucketGeneral);
    // This must be the name under which the bank list is stored at the end of this function, or
    // the list will not be found.
    data->setProperty(kSoundBanksFileNameToken, ZKUnicodeString(u"banks.xml"), kAllocBucketGeneral);
    data->setProperty(kSoundBankFilePrefixToken, ZKUnicodeString(u"sound/"), kAllocBucketGeneral);
    config->setProperty(kWWiseSoundManagerDataToken, data, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const crucial(new ZKPropertyVector());
    for (char const* bank : {"Init", "UI"})
        crucial->addProperty(kPropertyType_stringtoken, ZKPropertyValueFactory::private_create_calledFromMacro(
                                                            kAllocBucketGeneral, ZKStringToken(bank)));
    config->setProperty(kCrucialSoundBanksToken, crucial, kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const events(new ZKPropertyVector());
    // Appends a pair to a vector and not an entry to a map, so the same token may appear more than
    // once.
    auto addEvent = [&](char const* token, char const* kitName)
    {
        events->addProperty(kPropertyType_propertypair,
                            soundTestPair(ZKStringToken(token), kPropertyType_string,
                                          ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                                 ZKString(kitName))));
    };
    addEvent("MuteAllSounds", "Nothing");
    // A second event for the same token: both pairs stay in the list, in this order.
    addEvent("MuteAllSounds", "Pause_All");
    addEvent("UnmuteAllSounds", "Resume_All");
    addEvent("HomeMenuActivated", "HomeMenuActivated");
    addEvent("HomeMenuClosed", "HomeMenuClosed");
    addEvent("StopAllSounds", "");
    config->setProperty(kGlobalSoundEventsToken, events, kAllocBucketGeneral);
    resources.maps[u"Config/Sound/SoundManagerConfig.xml"] = config;

    // The bank list pairs each bank's token with the same token as its value, so "UI" leads to
    // "UI".
    ZKURefCountedPtr<IZKPropertyMap> const list = factory.createPropertyMap(kAllocBucketGeneral);
    ZKURefCountedPtr<IZKPropertyVector> const banks(new ZKPropertyVector());
    for (char const* bank : {"Init", "UI"})
        banks->addProperty(kPropertyType_propertypair,
                           soundTestPair(ZKStringToken(bank), kPropertyType_stringtoken,
                                         ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral,
                                                                                                ZKStringToken(bank))));
    list->setProperty(kSoundBanksToken, banks, kAllocBucketGeneral);
    resources.maps[u"banks.xml"] = list;
}
