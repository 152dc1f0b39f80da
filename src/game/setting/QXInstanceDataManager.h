#pragma once
#include "core/string/ZKStringToken.h"
#include "game/entity/QXInExhibitBuiltEntityInstances.h"
#include "game/setting/IZKInstanceDataManager.h"
#include "property/keys/ZKPropertyKeyToTypeMap.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/IZKPropertyMapSerializable.h"
#include "property/value/IZKPropertyVector.h"
#include "resource/ZKATextureCompressor.h"
#include "resource/ZKASettingData.h"

#include <memory>
#include <utility>
#include <vector>

class IZKEntityMgr;
class IZKErrorHandler;
class IZKImageCompressorFactory;
class IZKPropertyMapOperator;
class IZKRTexture;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKUResourceManager;
class QXStarAnimalInstanceDataManager;
class ZKABuildData;
class ZKASavableTextureMap;
class ZKString;
class ZKUResourceName;
class ZKUnicodeString;

// Every setting instance of the game: its instance map, its saved entity instances (each with a
// GUID) and what was built in it, with the entity thumbnails by GUID. Saved as one property map
// ("SettingInstances", "SettingEntityInstances"); a new game loads the starting instances file.
// Saved data comes from flash storage: damaged entries and resource names that leave the content
// root are skipped with a report.
class QXInstanceDataManager : public IZKInstanceDataManager
{
public:
    static constexpr unsigned int kFirstSavedVersion = 11;
    // A thumbnail is kept as JPEG in this many bytes, tried from this quality down.
    static constexpr unsigned long kThumbnailBytes = 4096;
    static constexpr int kThumbnailQuality = 70;

    QXInstanceDataManager(IZKUResourceManager& resources, IZKUGUIDGenerator& guids, IZKUMessageHandler& bus,
                          ZKPropertyKeyToTypeMap const& keyTypes, IZKImageCompressorFactory& jpeg,
                          ZKASavableTextureMap& thumbnails, IZKErrorHandler& errors);
    ~QXInstanceDataManager() override;
    QXInstanceDataManager(QXInstanceDataManager const&) = delete;
    QXInstanceDataManager& operator=(QXInstanceDataManager const&) = delete;

    static ZKStringToken const& getGalleryRepositoryInstanceID();
    static ZKStringToken const& getAnimalViewingPenInstanceID();
    static ZKStringToken const& getTutorialHubInstanceID();
    static ZKStringToken const& getAchievementBrowserInstanceID();

    void loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version) override;
    void saveToPropertyMap(IZKPropertyMap& map) override;
    // Replaces everything with the saved form; nothing is loaded below version 11.
    void load(IZKPropertyMap const& map, unsigned int version, bool forceNewGUIDs);
    // The new game: every starting entity gets a fresh GUID, then the star animals join the
    // gallery. False, with a report, when the file does not load.
    bool loadGameStartingInstancesConfig() override;
    // The file a new game starts from; "Config/Game/GameStartingInstancesConfig.xml" until given.
    // Tests and benchmarks start the crowded exhibit's file this way.
    void setStartingInstancesFile(char16_t const* name) { mStartingInstancesFile = name; }
    // The star animals a new game places; none until given.
    void setStarAnimals(QXStarAnimalInstanceDataManager* stars) { mpStarAnimals = stars; }

    void getListOfSettingInstancesIDs(std::vector<ZKStringToken>& out) const override;
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& instanceID) const override;
    // Replaces an instance of the same "InstanceName"; false, with a report, for a map without
    // one or with a "Setting" outside the content root.
    bool addNewSettingInstance(ZKURefCountedPtr<IZKPropertyMap> const& map);
    bool addNewSettingInstance(ZKStringToken const& id, ZKUnicodeString const& settingName) override;
    bool setSettingFile(ZKStringToken const& id, ZKUnicodeStringToken const& setting) override;
    // Its entity instances go to the gallery repository, which is made when missing.
    void deleteSettingInstance(ZKStringToken const& id) override;
    // The instance's own list (shared); null without an instance or a list.
    ZKURefCountedPtr<IZKPropertyVector> getEntitiesForSettingInstance(ZKStringToken const& id) const override;
    ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(ZKStringToken const& id, unsigned int guid) const override;
    // The first instance's, in instance order.
    ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(unsigned int guid) const override;
    void getEntityGUIDListForSetting(ZKStringToken const& id, std::vector<unsigned int>& out) const override;
    // The instance holding the GUID, else the empty token.
    ZKStringToken getSettingIDForInstanceByGUID(unsigned int guid) const override;
    // The instance map's "DisplayName", empty without one.
    ZKUnicodeString getSettingDisplayName(ZKStringToken const& id) const override;
    // From the instance's setting file: its "SettingID" (invalid without one) and "AnimalFamily".
    ZKIdentifier getSettingIDForInstanceID(ZKStringToken const& id) const override;
    ZKStringToken getAnimalFamilyForSettingID(ZKStringToken const& id) const override;

    void addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map) override;
    // A map without "GUID", or any map when forceNewGUID, gets a fresh GUID (its thumbnail
    // follows); otherwise an entity instance of the same GUID is replaced. False, with a report,
    // for an unknown instance or a description name outside the content root.
    bool addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map,
                           bool forceNewGUID) override;
    void removeEntityInstanceByGUID(ZKStringToken const& instanceName, unsigned int guid) override;
    // Keeps the thumbnail; nothing when the first instance does not hold the GUID.
    void moveEntityInstance(ZKStringToken const& from, ZKStringToken const& to, unsigned int guid) override;
    // Removes it, with its thumbnail, from the first instance holding it; that instance's id, or
    // the empty token.
    ZKStringToken deleteEntityInstanceByGUID(unsigned int guid) override;
    void animalDestroyed(unsigned int guid) override;
    void deleteAllEntityInstancesInSetting(ZKStringToken const& id) override;
    // Thumbnails of every other instance's entities leave memory (they stay in the save).
    void restrictThumbnailsToInstance(ZKStringToken const& id) override;
    // The same for entities of another "AnimalFamily"; entities without one keep theirs.
    void restrictThumbnailsToFamily(ZKStringToken const& family) override;
    // Every entity instance, in list order; all instances in instance order.
    void operateOnEntityInstances(ZKStringToken const& id, IZKPropertyMapOperator& op) override;
    void operateOnEntityInstances(IZKPropertyMapOperator& op) override;
    // Compressed at once; a picture that does not fit even at the lowest quality is dropped with a
    // report (the GUID keeps any earlier thumbnail) rather than kept cut short.
    bool setThumbnail(unsigned int guid, ZKURefCountedPtr<IZKRTexture> const& texture) override;
    // Null without a thumbnail.
    ZKURefCountedPtr<IZKRTexture> getThumbnail(unsigned int guid) override;
    bool hasThumbnail(unsigned int guid) const override;
    void removeThumbnail(unsigned int guid) override;
    void removeAllThumbnails() override;
    void prepareThumbnails() override;
    ZKASavableTextureMap& getSavableTextureMap() override { return mThumbnails; }
    // An entity instance's "Thumbnail" texture goes to the texture map under its "GUID".
    void moveThumbnailToTextureMap(IZKPropertyMap& entity) override;
    // The raw resource's bytes become the thumbnail of the entity instance's "GUID"; nothing when
    // it does not load.
    void loadThumbnailAndMoveToTextureMap(ZKUResourceName const& name, IZKPropertyMap const& entity) override;
    // Loads the same starting instances as a new game.
    bool loadDeveloperStartingInstancesConfig() override { return loadGameStartingInstancesConfig(); }
    // The instance the build data below applies to.
    void setCurrentSetting(ZKStringToken const& id) { mCurrentSetting = id; }
    // On the current setting's record; nothing (null) when it has no instance.
    void addBuildData(ZKABuildData const& data) override;
    void removeBuildData(unsigned int guid) override;
    void clearTransientBuildData() override;
    ZKABuildData const* getBuildData(unsigned int parentGUID, ZKStringToken const& name) override;
    // Places the instance's built items; the first time the instance is placed, every building
    // point also receives its default item. Nothing for an unknown instance.
    void placeBuildItems(ZKStringToken const& id, IZKEntityMgr& entities) override;

private:
    struct Record
    {
        Record(IZKUMessageHandler& bus, IZKErrorHandler& errors) : builtEntities(bus, errors) {}

        ZKASettingData settingData;
        ZKURefCountedPtr<IZKPropertyMap> instanceMap;
        ZKURefCountedPtr<IZKPropertyVector> entities;
        QXInExhibitBuiltEntityInstances builtEntities;
        bool saveOnExit = true;
    };
    using Entry = std::pair<ZKStringToken, std::unique_ptr<Record>>;

    Record* find(ZKStringToken const& id) const;
    // The instance's setting file; null without an instance or a loadable file.
    ZKURefCountedConstPtr<IZKPropertyMap> loadSettingFile(ZKStringToken const& id) const;
    std::vector<Entry>::iterator lowerBound(ZKStringToken const& id);
    void newEmptyEntityList(Record& record);
    // A deep copy, so that what the instance is given later stays out of a cached source file.
    ZKURefCountedPtr<IZKPropertyMap> ownCopy(IZKPropertyMap const& source) const;
    // Saves made before a special instance existed get the starting file's.
    void addStartingInstance(ZKStringToken const& id);
    // Takes the first entity instance with that GUID out of the list; null when none has it.
    static ZKURefCountedPtr<IZKPropertyMap> takeOut(IZKPropertyVector& list, unsigned int guid);
    static long indexOfGUID(IZKPropertyVector const& list, unsigned int guid);
    void loadEntityList(IZKPropertyMap const& saved, bool forceNewGUIDs);
    void saveRecord(ZKStringToken const& id, Record& record, IZKPropertyVector& instances,
                    IZKPropertyVector& entityLists);
    // Confined to the content root: neither absolute nor climbing out with "..".
    bool isConfinedName(ZKUnicodeString const& name, char const* what);
    bool hasConfinedNames(IZKPropertyMap const& entity);
    void clearSettingInstanceData();
    void report(ZKString const& text);

    IZKUResourceManager& mResources;
    IZKUGUIDGenerator& mGUIDs;
    IZKUMessageHandler& mBus;
    ZKPropertyKeyToTypeMap const& mKeyTypes;
    ZKATextureCompressor mThumbnailCompressor;
    ZKASavableTextureMap& mThumbnails;
    IZKErrorHandler& mErrors;
    // Sorted by token, found by binary search.
    std::vector<Entry> mInstances;
    ZKStringToken mCurrentSetting;
    QXStarAnimalInstanceDataManager* mpStarAnimals = nullptr;
    char16_t const* mStartingInstancesFile = u"Config/Game/GameStartingInstancesConfig.xml";
};
