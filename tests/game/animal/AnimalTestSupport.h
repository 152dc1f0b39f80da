/*
 * Lets animal tests run the real game data, factories, unlock manager and namer against files that
 * exist only as property maps in memory. A test lays out families with addFamily, which stores
 * maps that refer to each other by resource name, and then calls initialize with the families to
 * load. What the code did is read back from recorded calls, loads and errors or from a saved map.
 * The fixture ties game data and factories together in both directions, so the order of its
 * members and the steps of its constructor matter.
 */
#pragma once
// Shared pieces of the animal data tests: disc maps served by name, maps and lists built in code,
// a new-item manager that records its calls, and a sample family whose files the fixture lays out.
#include "core/file/ZKUResourceName.h"
#include "core/math/ZKUGUIDGenerator.h"
#include "core/math/ZKURandom.h"
#include "core/message/ZKUMessageManager.h"
#include "core/platform/SALWii.h"
#include "core/string/ZKIdentifier.h"
#include "game/animal/QXAnimalFamilyFactory.h"
#include "game/animal/QXAnimalGameData.h"
#include "game/animal/QXAnimalTemplateFactory.h"
#include "game/animal/QXNamer.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/IZKThumbnailManager.h"
#include "render/material/IZKRTexture.h"
#include "logic/progress/IZKNewManager.h"
#include "logic/progress/ZKAUnlockManager.h"
#include "logic/progress/ZKAUnlockable.h"
#include "property/PropertyMapTestSupport.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyVector.h"
#include "render/model/ZKRPropKeys.h"
#include "resource/ZKATokenConstants.h"
#include "support/NullResourceManager.h"
#include "support/RecordingErrorHandler.h"

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class AnimalTestResources : public NullResourceManager
{
public:
    // A second map under the same name replaces the first.
    void add(std::u16string const& name, ZKURefCountedPtr<IZKPropertyMap> map) { maps[name] = std::move(map); }
    ZKURefCountedConstPtr<IZKUResource> load(ZKUResourceName const& name, bool useCache, ZKUResourceType,
                                             IZKUFileSystemDrive*) const override
    {
        // Recorded before the lookup, so names that are not found appear here too. An unknown name
        // answers null, as for a file that is not on the disc.
        loads.emplace_back(name.getStr().c_str());
        if (useCache)
        {
            cachedLoads.emplace_back(name.getStr().c_str());
        }
        auto const found = maps.find(name.getStr().c_str());
        return found != maps.end() ? found->second.get() : nullptr;
    }
    std::map<std::u16string, ZKURefCountedPtr<IZKPropertyMap>> maps;
    // The overridden load is const, so its records have to be mutable.
    mutable std::vector<std::u16string> loads;
    mutable std::vector<std::u16string> cachedLoads;
};

// "enable Id" and "disable Id" for every call.
class AnimalTestNewItems : public IZKNewManager
{
public:
    bool isNew(ZKIdentifier const&) const override { return false; }
    void enableNew(ZKIdentifier const& id) override { calls.push_back("enable " + text(id)); }
    void disableNew(ZKIdentifier const& id) override { calls.push_back("disable " + text(id)); }
    ZKANewNode* getNode(ZKIdentifier const&) override { return nullptr; }
    std::vector<std::string> calls;

private:
    static std::string text(ZKIdentifier const& id) { return id.getToken().getStr().c_str(); }
};

// "load Image GUID" and "remove GUID" for every call that concerns the templates.
class AnimalTestThumbnails : public IZKThumbnailManager
{
public:
    ZKURefCountedPtr<IZKRTexture> getThumbnail(unsigned int) override { return nullptr; }
    bool hasThumbnail(unsigned int) const override { return false; }
    bool setThumbnail(unsigned int, ZKURefCountedPtr<IZKRTexture> const&) override { return true; }
    void removeThumbnail(unsigned int guid) override { calls.push_back("remove " + std::to_string(guid)); }
    void restrictThumbnailsToFamily(ZKStringToken const&) override {}
    void restrictThumbnailsToInstance(ZKStringToken const&) override {}
    void removeAllThumbnails() override {}
    void moveThumbnailToTextureMap(IZKPropertyMap&) override {}
    void prepareThumbnails() override {}
    void loadThumbnailAndMoveToTextureMap(ZKUResourceName const& name, IZKPropertyMap const& entity) override
    {
        ZKString image;
        image.convert(name.getStr().c_str());
        // An entity without a GUID is written with 0.
        calls.push_back(std::string("load ") + image.c_str() + " " +
                        std::to_string(entity.getUnsignedInt(kGUIDToken, 0u)));
    }
    std::vector<std::string> calls;
};

inline ZKIdentifier animalTestID(char const* text)
{
    return ZKIdentifier(ZKStringToken(text));
}

class AnimalDataTest : public PropertyMapTest
{
protected:
    // Changes the map it is given and returns the same one, so calls can be nested and the result
    // may also be ignored, as addFamily does for its data map.
    template <class T> ZKURefCountedPtr<IZKPropertyMap> with(ZKURefCountedPtr<IZKPropertyMap> map,
                                                             ZKPropertyKey const& key, T const& value)
    {
        map->setProperty(key, value, kAllocBucketGeneral);
        return map;
    }
    static ZKUResourceName resource(char16_t const* name) { return ZKUResourceName(name); }
    static ZKURefCountedPtr<IZKPropertyVector> list(std::initializer_list<ZKURefCountedPtr<IZKPropertyMap>> maps)
    {
        ZKURefCountedPtr<IZKPropertyVector> const out(new ZKPropertyVector);
        for (ZKURefCountedPtr<IZKPropertyMap> const& map : maps)
        {
            out->addProperty(kPropertyType_propertymap,
                             ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map));
        }
        return out;
    }
    // A family "Name": its manifest, family data, instance data over its appearance data, and the
    // template cards named (their instance data under "Templates/<card>", where a card whose name
    // starts with '-' has none on the disc).
    void addFamily(char const* name, std::initializer_list<char const*> cards = {})
    {
        std::u16string const folder = u"Animals/" + wide(name) + u"/";
        // The manifest holds no data itself, only the names of two further maps. For "Bear" it is
        // stored as Config/Animal/Bear_AnimalFamilyManifest.pmp and points to Animals/Bear/Data
        // and Animals/Bear/Instance.
        add(manifestName(name), with(with(newMap(), kAnimalFamilyDataToken, resource((folder + u"Data").c_str())),
                                     kAnimalFamilyInstanceDataToken, resource((folder + u"Instance").c_str())));
        ZKURefCountedPtr<IZKPropertyMap> const data = with(newMap(), kAnimalFamilyToken, animalTestID(name));
        with(data, kAnimalFamilyDisplayNameLocIDToken, ZKStringToken((std::string("AN_") + name).c_str()));
        with(data, kNewAnimalsIDToken, animalTestID((std::string(name) + "New").c_str()));
        with(data, kFamilyUnlockedIDToken, animalTestID((std::string(name) + "Unlocked").c_str()));
        with(data, kAdultInstanceToken, ZKStringToken((std::string(name) + "Exhibit").c_str()));
        with(data, kTokenCostKeyToken, ZKPropertyKey(ZKStringToken("AnimalTestCost")));
        add(folder + u"Data", data);
        // The key that holds an identifier in the family data holds a string token here; keep the
        // two types apart when changing either map.
        ZKURefCountedPtr<IZKPropertyMap> const instance = with(newMap(), kAnimalFamilyToken, ZKStringToken(name));
        // Also set in the appearance map, to 0.5, so the value a test sees tells which of the two
        // layers it came from.
        with(instance, kEntityScaleToken, 1.5f);
        with(instance, kAppearanceDataToken, resource((folder + u"Look").c_str()));
        with(instance, kGalleryInstanceTemplateDataToken, resource((folder + u"Cards").c_str()));
        add(folder + u"Instance", instance);
        add(folder + u"Look", with(with(newMap(), kEntityScaleToken, 0.5f), kModelNameToken,
                                   resource((folder + u"Model").c_str())));
        ZKURefCountedPtr<IZKPropertyVector> const cardList(new ZKPropertyVector);
        for (char const* card : cards)
        {
            std::u16string const cardData = folder + u"Templates/" + wide(card);
            ZKURefCountedPtr<IZKPropertyMap> const cardMap =
                with(with(newMap(), kGalleryInstanceTemplateDataToken, resource(cardData.c_str())),
                     kPopulationLocIDToken, ZKStringToken(card));
            cardList->addProperty(kPropertyType_propertymap,
                                  ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, cardMap));
            // The card is already in the list, whether or not its data gets stored. For "-Old" the
            // list names Templates/-Old but no such map is added, so loading that name answers
            // null.
            if (card[0] != '-')
            {
                add(cardData, with(newMap(), kNameToken, ZKStringToken(card)));
            }
        }
        // Added even without cards, so the name in the instance data leads to a map with an empty
        // list rather than to nothing.
        add(folder + u"Cards", with(newMap(), kAnimalInstanceTemplateListToken, cardList));
    }
    static std::u16string manifestName(char const* family)
    {
        return u"Config/Animal/" + wide(family) + u"_AnimalFamilyManifest.pmp";
    }
    // Turns each char into one char16_t, which suits ASCII names only.
    static std::u16string wide(char const* text) { return std::u16string(text, text + std::string(text).size()); }
    void add(std::u16string const& name, ZKURefCountedPtr<IZKPropertyMap> map) { mResources.add(name, std::move(map)); }
    // Passes on only the manifest names. The families' maps have to be stored with addFamily
    // first, so that following the names finds them.
    void initialize(std::initializer_list<char const*> families)
    {
        QXAnimalGameData::ManifestNames names;
        for (char const* family : families)
        {
            names.emplace_back(manifestName(family).c_str());
        }
        mGameData.initialize(names);
    }
    // Only for families the game data knows, as the looked-up pointer is dereferenced directly.
    IQXAnimalFamily& family(char const* name) { return *mGameData.getFamily(ZKStringToken(name)); }
    // The saved family list as "Name unlocked count" lines.
    static std::vector<std::string> savedFamilies(IZKPropertyMap const& save)
    {
        std::vector<std::string> out;
        // A save without the list gives null here, and the loop condition turns that into an empty
        // result.
        ZKURefCountedPtr<IZKPropertyVector> const saved = save.getPropertyVector(kAnimalFamilyListToken, nullptr);
        for (unsigned long index = 0; saved && index < saved->size(); ++index)
        {
            auto const& map = (*saved)[index]->get<ZKURefCountedPtr<IZKPropertyMap>>();
            std::string line = map->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString).getStr().c_str();
            // Parts that are false or 0 are left out: a locked family without new children is just
            // "Bear", an unlocked one with 2 is "Bear unlocked 2".
            if (map->getBool(kUnlockedToken, false))
            {
                line += " unlocked";
            }
            if (map->getInt(kNewChildrenCountToken, 0) != 0)
            {
                line += " " + std::to_string(map->getInt(kNewChildrenCountToken, 0));
            }
            out.push_back(line);
        }
        return out;
    }

    SALWii mSal;
    AnimalTestResources mResources;
    RecordingErrorHandler mErrors;
    ZKUMessageManager mBus;
    ZKATokenConstants mTokenConstants;
    ZKAUnlockManager mUnlocks{mBus, mTokenConstants, mErrors};
    AnimalTestNewItems mNewItems;
    ZKURandom mRandom;
    QXNamer mNamer{mRandom};
    ZKPropertyKeyToTypeMap mKeyTypes;
    AnimalTestThumbnails mThumbnails;
    ZKPointerHandle<IZKThumbnailManager> mThumbnailHandle;
    ZKUGUIDGenerator mGUIDs{100};
    // The factories outlive the game data, which ends its records and templates through them.
    QXAnimalFamilyFactory mFamilyFactory{mUnlocks, mNewItems, mGameData};
    QXAnimalTemplateFactory mTemplateFactory{mThumbnailHandle, mGUIDs};
    // Constructed last and destroyed first. mFamilyFactory is handed this object before it is
    // constructed, so that factory's constructor may keep a reference but must not use it.
    QXAnimalGameData mGameData{mResources, mNamer, mKeyTypes, mTokenConstants, mErrors};

    AnimalDataTest()
    {
        // Wide names are converted through the system layer.
        SAL::setInstance(&mSal);
        mThumbnailHandle.set(&mThumbnails);
        // Factories and game data need each other. The member initializers cover one direction
        // only, so the other is closed here, before a test can call initialize.
        mGameData.setFamilyFactory(&mFamilyFactory);
        mGameData.setTemplateFactory(&mTemplateFactory);
    }
    // Runs before the members are destroyed, so the global pointer does not outlive mSal.
    ~AnimalDataTest() override { SAL::setInstance(nullptr); }
};
