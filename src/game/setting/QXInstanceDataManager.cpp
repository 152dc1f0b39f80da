/*
 * Keeps the game's setting instances, each with its property map, entity list and built items, in
 * one vector sorted by instance name. Loading clears everything, then adds the instances and after
 * them their entities; saving writes the two lists that loading reads back. Entities enter through
 * addEntityInstance, which settles their GUID, and that GUID links an entity to its thumbnail in a
 * separate map. So code that drops an entity or changes its GUID has to deal with the thumbnail as
 * well.
 */
#include "game/setting/QXInstanceDataManager.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKIdentifier.h"
#include "core/string/ZKString.h"
#include "core/string/ZKUnicodeStringToken.h"
#include "game/animal/QXRemoveForNonMatchingFamiles.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/setting/QXStarAnimalInstanceDataManager.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/gamestate/ZKAPropertyMapList.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyCopierVisitorDeep.h"
#include "resource/IZKUResourceManager.h"
#include "resource/ZKAResourceManager.h"
#include "resource/ZKASavableTextureMap.h"
#include "resource/ZKImageCompressionParams.h"
#include "resource/ZKRawResourceBuffer.h"
#include "render/material/IZKRTexture.h"

#include <algorithm>
#include <initializer_list>
#include <string>

QXInstanceDataManager::QXInstanceDataManager(IZKUResourceManager& resources, IZKUGUIDGenerator& guids,
                                             IZKUMessageHandler& bus, ZKPropertyKeyToTypeMap const& keyTypes,
                                             IZKImageCompressorFactory& jpeg, ZKASavableTextureMap& thumbnails,
                                             IZKErrorHandler& errors)
    : mResources(resources), mGUIDs(guids), mBus(bus), mKeyTypes(keyTypes),
      mThumbnailCompressor(jpeg, ZKImageCompressionParams{kThumbnailQuality, kThumbnailBytes}),
      mThumbnails(thumbnails), mErrors(errors)
{
}

// The thumbnail map is held by reference and must outlive this manager, because the destructor
// still clears it.
QXInstanceDataManager::~QXInstanceDataManager()
{
    clearSettingInstanceData();
}

// Built on the first call and kept to the end of the program, so the returned reference stays
// valid. loadFromPropertyMap relies on the same property when it takes the addresses of two of the
// tokens below.
ZKStringToken const& QXInstanceDataManager::getGalleryRepositoryInstanceID()
{
    static ZKStringToken const sGalleryRepository("Gallery_Repository");
    return sGalleryRepository;
}

ZKStringToken const& QXInstanceDataManager::getAnimalViewingPenInstanceID()
{
    static ZKStringToken const sAnimalViewingPen("UI_Animal_Viewing_Pen");
    return sAnimalViewingPen;
}

ZKStringToken const& QXInstanceDataManager::getTutorialHubInstanceID()
{
    static ZKStringToken const sTutorialHub("UI_Tutorial_Hub");
    return sTutorialHub;
}

ZKStringToken const& QXInstanceDataManager::getAchievementBrowserInstanceID()
{
    static ZKStringToken const sAchievementBrowser("UI_Achievement_Browser");
    return sAchievementBrowser;
}

// Restores a saved game with the GUIDs it was saved with, unlike the starting file, whose entities
// get new ones.
void QXInstanceDataManager::loadFromPropertyMap(IZKPropertyMap const& map, unsigned int version)
{
    load(map, version, false);
    // load has already cleared the manager for such a version, so the game stays without
    // instances, the places below included.
    if (version < kFirstSavedVersion)
    {
        return;
    }
    // Places a save made before they existed does not hold: the screens that show them need them.
    for (ZKStringToken const* const place : {&getAnimalViewingPenInstanceID(), &getTutorialHubInstanceID()})
    {
        if (find(*place) == nullptr)
        {
            addStartingInstance(*place);
        }
    }
}

// Takes a single instance from the starting file by name. Only its map is copied; entities the
// file may list for it are left out, and the instance begins with an empty list. Nothing is added
// if the file does not load or holds no such name.
void QXInstanceDataManager::addStartingInstance(ZKStringToken const& id)
{
    ZKURefCountedConstPtr<IZKPropertyMap> const config = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(mStartingInstancesFile), true, IZKPropertyMap::getStaticResourceType());
    ZKURefCountedPtr<IZKPropertyMap> const starting =
        config ? ZKAPropertyMapList::findMap(config->getPropertyVector(kSettingInstancesToken, nullptr).get(),
                                             kInstanceNameToken, id)
               : nullptr;
    ZKURefCountedPtr<IZKPropertyMap> const copy = starting ? ownCopy(*starting) : nullptr;
    if (!copy)
    {
        return;
    }
    if (addNewSettingInstance(copy))
    {
        // find cannot fail here: the map was picked by this very name, and addNewSettingInstance
        // has just stored it under that name.
        newEmptyEntityList(*find(id));
    }
}

// Copies into a new map, so that later changes to the copy, such as a fresh GUID or a removed
// thumbnail, do not reach the source. Null when no map could be created.
ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManager::ownCopy(IZKPropertyMap const& source) const
{
    ZKURefCountedPtr<IZKPropertyMap> const copy(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (copy)
    {
        ZKPropertyCopierVisitorDeep copier(*copy, mKeyTypes);
        source.acceptPropertyVisitor(copier);
    }
    return copy;
}

// Replaces all that the manager holds. The instances are read before the entity lists, because
// loadEntityList looks up its instance by name and skips a list whose instance is not there.
void QXInstanceDataManager::load(IZKPropertyMap const& map, unsigned int version, bool forceNewGUIDs)
{
    clearSettingInstanceData();
    if (version < kFirstSavedVersion)
    {
        return;
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const instances = map.getPropertyVector(kSettingInstancesToken, nullptr))
    {
        for (PropertyTypeValuePair const& element : *instances)
        {
            // The starting file stays cached: each game's instances are maps of their own.
            ZKURefCountedPtr<IZKPropertyMap> const instance = ZKAPropertyMapList::elementMap(element);
            ZKURefCountedPtr<IZKPropertyMap> const copy = instance ? ownCopy(*instance) : nullptr;
            if (copy)
            {
                addNewSettingInstance(copy);
            }
        }
    }
    ZKURefCountedPtr<IZKPropertyVector> const lists = map.getPropertyVector(kSettingEntityInstancesToken, nullptr);
    if (!lists)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *lists)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const saved = ZKAPropertyMapList::elementMap(element))
        {
            loadEntityList(*saved, forceNewGUIDs);
        }
    }
}

// Fills the instance named in the saved map. Its entity list is replaced first, so if two saved
// lists name the same instance, only the entities of the later one remain.
void QXInstanceDataManager::loadEntityList(IZKPropertyMap const& saved, bool forceNewGUIDs)
{
    ZKStringToken const& id = saved.getStringToken(kInstanceNameToken, ZKStringToken::sEmptyString);
    Record* const record = find(id);
    if (record == nullptr)
    {
        ZKString text;
        text.printf("Saved instance data: the entities of \"%s\", an instance that was not saved, are skipped.",
                    id.getStr().c_str());
        report(text);
        return;
    }
    newEmptyEntityList(*record);
    if (ZKURefCountedPtr<IZKPropertyVector> const entities = saved.getPropertyVector(kEntitiesToken, nullptr))
    {
        for (PropertyTypeValuePair const& element : *entities)
        {
            ZKURefCountedPtr<IZKPropertyMap> const source = ZKAPropertyMapList::elementMap(element);
            ZKURefCountedPtr<IZKPropertyMap> const copy = source ? ownCopy(*source) : nullptr;
            if (!copy)
            {
                report(ZKString("Saved instance data: an entity instance that is no property map is skipped."));
                continue;
            }
            // Without forced GUIDs a repeated GUID replaces the earlier entity: of two entries
            // with GUID 7, the second is kept.
            addEntityInstance(id, copy, forceNewGUIDs);
        }
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const built =
            saved.getPropertyVector(kInExhibitBuildingEntityInstancesToken, nullptr))
    {
        record->builtEntities.unserialize(built);
    }
}

// On loading, the two lists are matched by instance name and not by position, so each entry in the
// entity lists carries the name of its instance.
void QXInstanceDataManager::saveToPropertyMap(IZKPropertyMap& map)
{
    ZKURefCountedPtr<IZKPropertyVector> const instances =
        ZKAPropertyMapList::setNewList(map, kSettingInstancesToken, kAllocBucketLoading);
    ZKURefCountedPtr<IZKPropertyVector> const lists =
        ZKAPropertyMapList::setNewList(map, kSettingEntityInstancesToken, kAllocBucketLoading);
    if (!instances || !lists)
    {
        report(ZKString("Instance data: no memory for the saved lists; the instances are not saved."));
        return;
    }
    for (Entry& entry : mInstances)
    {
        saveRecord(entry.first, *entry.second, *instances, *lists);
    }
}

void QXInstanceDataManager::saveRecord(ZKStringToken const& id, Record& record, IZKPropertyVector& instances,
                                       IZKPropertyVector& entityLists)
{
    // settingData holds the live state. It must be written back into instanceMap before that map
    // goes into the list, or a change such as setHasBeenRun would be missing from the save.
    record.settingData.writeToPropertyMap(*record.instanceMap);
    ZKPropertyValue* const value =
        ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, record.instanceMap);
    ZKURefCountedPtr<IZKPropertyMap> const saved =
        ZKAPropertyMapList::appendNewMap(entityLists, kAllocBucketGeneral, kAllocBucketGeneral);
    if (value == nullptr || !saved)
    {
        report(ZKString("Instance data: no memory to save an instance."));
        return;
    }
    instances.addProperty(kPropertyType_propertymap, value);
    saved->setProperty(kInstanceNameToken, id, kAllocBucketGeneral);
    // An instance that is not saved on exit still keeps its own map and name in the save, but no
    // entities or built items; loading then gives it an empty entity list.
    if (!record.saveOnExit)
    {
        return;
    }
    if (record.entities)
    {
        saved->setProperty(kEntitiesToken, record.entities, kAllocBucketGeneral);
    }
    if (ZKURefCountedPtr<IZKPropertyVector> const built = record.builtEntities.serialize())
    {
        saved->setProperty(kInExhibitBuildingEntityInstancesToken, built, kAllocBucketGeneral);
    }
}

bool QXInstanceDataManager::loadGameStartingInstancesConfig()
{
    ZKURefCountedConstPtr<IZKPropertyMap> const config = mResources.loadTypedConst<IZKPropertyMap>(
        ZKUResourceName(mStartingInstancesFile), true,
        IZKPropertyMap::getStaticResourceType());
    if (!config)
    {
        clearSettingInstanceData();
        report(ZKString("Instance data: the starting instances file does not load; the game starts empty."));
        return false;
    }
    // kFirstSavedVersion is the lowest version load accepts. New GUIDs are forced because the same
    // file starts each new game, and the GUIDs written in it would repeat from one game to the
    // next.
    load(*config, kFirstSavedVersion, true);
    // Comes after load, which clears the manager and would wipe out animals added earlier.
    if (mpStarAnimals != nullptr)
    {
        mpStarAnimals->loadDefaultStarAnimals(getGalleryRepositoryInstanceID(), *this);
    }
    return true;
}

// Fills out in the vector's sorted order. The names are copies, so a caller may add or delete
// instances while going through them.
void QXInstanceDataManager::getListOfSettingInstancesIDs(std::vector<ZKStringToken>& out) const
{
    out.clear();
    for (Entry const& entry : mInstances)
    {
        out.push_back(entry.first);
    }
}

ZKURefCountedConstPtr<IZKPropertyMap> QXInstanceDataManager::getSettingInstanceData(ZKIdentifier const& instanceID) const
{
    Record const* const record = find(instanceID.getToken());
    return record != nullptr ? ZKURefCountedConstPtr<IZKPropertyMap>(record->instanceMap.get()) : nullptr;
}

// Checks the map, then keeps it without copying, so the record shares it with the caller. A name
// already present gets a whole new record, and the old one's entities and built items go with it.
// The new record has no entity list yet: callers that need one call newEmptyEntityList, and
// addEntityInstance makes one on demand.
bool QXInstanceDataManager::addNewSettingInstance(ZKURefCountedPtr<IZKPropertyMap> const& map)
{
    ZKStringToken const& id = map->getStringToken(kInstanceNameToken, ZKStringToken::sEmptyString);
    if (id.empty())
    {
        report(ZKString("Instance data: a setting instance without \"InstanceName\" is skipped."));
        return false;
    }
    // An instance may lack this property, and an empty name is accepted too, since isConfinedName
    // lets it pass.
    ZKUnicodeStringToken const* const setting = map->getPropertyPointerConst<ZKUnicodeStringToken>(kSettingToken);
    if (setting != nullptr && !isConfinedName(setting->getStr(), "setting file"))
    {
        return false;
    }
    auto record = std::make_unique<Record>(mBus, mErrors);
    record->settingData.readFromPropertyMap(*map);
    record->instanceMap = map;
    record->saveOnExit = map->getBool(kSaveOnExitToken, true);
    // Inserting at the lower bound keeps the vector sorted, which the binary search in find
    // depends on: with A and C stored, B goes in before C.
    auto const at = lowerBound(id);
    if (at != mInstances.end() && at->first == id)
    {
        at->second = std::move(record);
    }
    else
    {
        mInstances.insert(at, Entry(id, std::move(record)));
    }
    return true;
}

// Changes the name in place, so the record's entities and state stay, whereas adding the instance
// again would replace them. The name is checked before it is written, so a refused one leaves the
// old setting.
bool QXInstanceDataManager::setSettingFile(ZKStringToken const& id, ZKUnicodeStringToken const& setting)
{
    Record* const record = find(id);
    if (record == nullptr)
    {
        ZKString text;
        text.printf("Instance data: no setting instance \"%s\" to load a setting file.", id.getStr().c_str());
        report(text);
        return false;
    }
    if (!isConfinedName(setting.getStr(), "setting file"))
    {
        return false;
    }
    record->instanceMap->setProperty(kSettingToken, setting, kAllocBucketGeneral);
    return true;
}

// Builds a map with the name and the setting file and hands it to the other overload, then gives
// the instance an empty entity list. settingName may be empty for a place without a setting file,
// such as the gallery made in deleteSettingInstance.
bool QXInstanceDataManager::addNewSettingInstance(ZKStringToken const& id, ZKUnicodeString const& settingName)
{
    ZKURefCountedPtr<IZKPropertyMap> const map(ZKPropertyMapFactory().createPropertyMap(kAllocBucketGeneral));
    if (!map)
    {
        return false;
    }
    map->setProperty(kInstanceNameToken, id, kAllocBucketGeneral);
    map->setProperty(kSettingToken, ZKUnicodeStringToken(settingName), kAllocBucketGeneral);
    if (!addNewSettingInstance(map))
    {
        return false;
    }
    newEmptyEntityList(*find(id));
    return true;
}

// Deletes the instance but not its entities: these move to the gallery, which is created if need
// be, and keep their GUIDs and so their thumbnails. Deleting a gallery that still holds entities
// therefore makes a new gallery for them.
void QXInstanceDataManager::deleteSettingInstance(ZKStringToken const& id)
{
    auto const at = lowerBound(id);
    if (at == mInstances.end() || !(at->first == id))
    {
        return;
    }
    // The record is taken out first, because the erase would otherwise destroy it along with the
    // entity list read below.
    std::unique_ptr<Record> const record = std::move(at->second);
    mInstances.erase(at);
    if (!record->entities || record->entities->size() == 0)
    {
        return;
    }
    ZKStringToken const& gallery = getGalleryRepositoryInstanceID();
    if (find(gallery) == nullptr)
    {
        addNewSettingInstance(gallery, ZKUnicodeString());
    }
    for (PropertyTypeValuePair const& element : *record->entities)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const entity = ZKAPropertyMapList::elementMap(element))
        {
            addEntityInstance(gallery, entity, false);
        }
    }
}

// Hands out the live list, not a copy: what the caller changes in it changes the instance. Null
// for an unknown instance and for one that has not been given a list.
ZKURefCountedPtr<IZKPropertyVector> QXInstanceDataManager::getEntitiesForSettingInstance(ZKStringToken const& id) const
{
    Record const* const record = find(id);
    return record != nullptr ? record->entities : nullptr;
}

ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManager::getEntityInstanceByGUID(ZKStringToken const& id,
                                                                               unsigned int guid) const
{
    Record const* const record = find(id);
    // The index is -1 for a missing instance, a missing list and an unknown GUID alike, so the
    // next line touches the list only when it exists.
    long const index = record != nullptr && record->entities ? indexOfGUID(*record->entities, guid) : -1;
    return index >= 0 ? ZKAPropertyMapList::elementMap(*record->entities->getTypeValuePair(index)) : nullptr;
}

// Tries the instances in stored order and scans each list from its start, so the cost grows with
// the number of entities in the game.
ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManager::getEntityInstanceByGUID(unsigned int guid) const
{
    for (Entry const& entry : mInstances)
    {
        if (ZKURefCountedPtr<IZKPropertyMap> const found = getEntityInstanceByGUID(entry.first, guid))
        {
            return found;
        }
    }
    return nullptr;
}

// Appends to out without clearing it, unlike getListOfSettingInstancesIDs, so callers here pass a
// fresh vector. Entities without a GUID are left out.
void QXInstanceDataManager::getEntityGUIDListForSetting(ZKStringToken const& id, std::vector<unsigned int>& out) const
{
    Record const* const record = find(id);
    if (record == nullptr || !record->entities)
    {
        return;
    }
    for (PropertyTypeValuePair const& element : *record->entities)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entity = ZKAPropertyMapList::elementMap(element);
        if (unsigned int const* const guid = entity ? entity->getPropertyPointerConst<unsigned int>(kGUIDToken) : nullptr)
        {
            out.push_back(*guid);
        }
    }
}

ZKStringToken QXInstanceDataManager::getSettingIDForInstanceByGUID(unsigned int guid) const
{
    for (Entry const& entry : mInstances)
    {
        if (entry.second->entities && indexOfGUID(*entry.second->entities, guid) >= 0)
        {
            return entry.first;
        }
    }
    return ZKStringToken();
}

ZKUnicodeString QXInstanceDataManager::getSettingDisplayName(ZKStringToken const& id) const
{
    Record const* const record = find(id);
    return record != nullptr ? record->instanceMap->getUnicodeString(kDisplayNameToken, ZKUnicodeString::kEmpty)
                             : ZKUnicodeString();
}

// Two kinds of ID meet here: the argument names an instance, while the result is the one written
// in the setting file that the instance uses. The invalid identifier stands for a missing
// instance, file or property.
ZKIdentifier QXInstanceDataManager::getSettingIDForInstanceID(ZKStringToken const& id) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const setting = loadSettingFile(id);
    return setting ? setting->getPropertyConst<ZKIdentifier>(kSettingIDToken, ZKIdentifier::sInvalidIdentifier)
                   : ZKIdentifier::sInvalidIdentifier;
}

ZKStringToken QXInstanceDataManager::getAnimalFamilyForSettingID(ZKStringToken const& id) const
{
    ZKURefCountedConstPtr<IZKPropertyMap> const setting = loadSettingFile(id);
    return setting ? setting->getStringToken(kAnimalFamilyToken, ZKStringToken::sEmptyString) : ZKStringToken();
}

// The file name is read from the instance's map on each call, so a change through setSettingFile
// shows the next time. An empty name counts as no file and does not reach the resource manager.
ZKURefCountedConstPtr<IZKPropertyMap> QXInstanceDataManager::loadSettingFile(ZKStringToken const& id) const
{
    Record const* const record = find(id);
    ZKUnicodeStringToken const* const setting =
        record != nullptr ? record->instanceMap->getPropertyPointerConst<ZKUnicodeStringToken>(kSettingToken) : nullptr;
    if (setting == nullptr || setting->getStr().empty())
    {
        return nullptr;
    }
    return mResources.loadTypedConst<IZKPropertyMap>(ZKUResourceName(*setting), true,
                                                     IZKPropertyMap::getStaticResourceType());
}

void QXInstanceDataManager::addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map)
{
    addEntityInstance(instanceName, std::move(map), false);
}

// Settles the GUID in one of three ways: a map without one gets a fresh one; with forceNewGUID a
// present one is exchanged; otherwise it is kept, and an entity with the same GUID in this
// instance is replaced. Other instances are not searched. The map is changed in place, so a caller
// whose source is shared must pass an ownCopy.
bool QXInstanceDataManager::addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map,
                                              bool forceNewGUID)
{
    Record* const record = find(instanceName);
    if (record == nullptr || !map)
    {
        ZKString text;
        text.printf("Instance data: an entity instance for \"%s\", which has no instance, is dropped.",
                    instanceName.getStr().c_str());
        report(text);
        return false;
    }
    // Checked before any change, so a refused entity leaves the list, the GUID and the thumbnails
    // as they were.
    if (!hasConfinedNames(*map))
    {
        return false;
    }
    unsigned int const* const guid = map->getPropertyPointerConst<unsigned int>(kGUIDToken);
    if (guid == nullptr || forceNewGUID)
    {
        unsigned int const fresh = mGUIDs.generateID();
        // guid points into the map, so the old number has to be used before setProperty writes the
        // new one. With an old GUID of 7 and a fresh one of 42, updateID(7, 42) runs first, and
        // only then does the map say 42.
        if (guid != nullptr && *guid != IZKUGUIDGenerator::kInvalidGUID)
        {
            mThumbnails.updateID(*guid, fresh);
        }
        map->setProperty(kGUIDToken, fresh, kAllocBucketGeneral);
    }
    else if (record->entities)
    {
        // The result can be ignored: the map parameter keeps the incoming entity alive even if it
        // is the very one taken out, as when the same map is added again.
        takeOut(*record->entities, *guid);
    }
    if (!record->entities)
    {
        newEmptyEntityList(*record);
    }
    ZKPropertyValue* const value = ZKPropertyValueFactory::private_create_calledFromMacro(kAllocBucketGeneral, map);
    if (value == nullptr || !record->entities)
    {
        report(ZKString("Instance data: no memory to keep an entity instance."));
        return false;
    }
    // Has to wait until the GUID is settled, because the thumbnail is filed under it.
    moveThumbnailToTextureMap(*map);
    record->entities->addProperty(kPropertyType_propertymap, value);
    return true;
}

// The thumbnail goes only if the entity was in this instance; a GUID held by another instance
// keeps its picture.
void QXInstanceDataManager::removeEntityInstanceByGUID(ZKStringToken const& instanceName, unsigned int guid)
{
    Record* const record = find(instanceName);
    if (record != nullptr && record->entities && takeOut(*record->entities, guid))
    {
        mThumbnails.destroy(guid);
    }
}

// Unlike a removal, this leaves the thumbnail alone: the entity keeps its GUID, and thumbnails are
// filed by GUID without regard to the instance.
void QXInstanceDataManager::moveEntityInstance(ZKStringToken const& from, ZKStringToken const& to, unsigned int guid)
{
    Record* const record = find(from);
    ZKURefCountedPtr<IZKPropertyMap> const moved =
        record != nullptr && record->entities ? takeOut(*record->entities, guid) : nullptr;
    if (moved)
    {
        addEntityInstance(to, moved, false);
    }
}

// Searches the instances in turn and stops at the first that holds the GUID. The returned name
// tells the caller where the entity was; a default token means it was nowhere.
ZKStringToken QXInstanceDataManager::deleteEntityInstanceByGUID(unsigned int guid)
{
    for (Entry& entry : mInstances)
    {
        if (entry.second->entities && takeOut(*entry.second->entities, guid))
        {
            mThumbnails.destroy(guid);
            return entry.first;
        }
    }
    return ZKStringToken();
}

// Drops the thumbnail only; an entity map that an instance still lists under this GUID is not
// touched.
void QXInstanceDataManager::animalDestroyed(unsigned int guid)
{
    mThumbnails.destroy(guid);
}

void QXInstanceDataManager::deleteAllEntityInstancesInSetting(ZKStringToken const& id)
{
    std::vector<unsigned int> guids;
    // The GUIDs are gathered before the list is emptied, since afterwards nothing would tell which
    // thumbnails belonged to it.
    getEntityGUIDListForSetting(id, guids);
    for (unsigned int guid : guids)
    {
        mThumbnails.destroy(guid);
    }
    // Emptied in place: the list is shared with whoever asked for it.
    Record* const record = find(id);
    while (record != nullptr && record->entities && record->entities->size() > 0)
    {
        // Taking index 0 each time works because the rest move up: three entries shrink to two,
        // one and none.
        record->entities->removeProperty(0);
    }
}

// Goes over the entities of the other instances and not over the thumbnails themselves, so a
// thumbnail whose GUID no instance lists stays. The entity lists are not changed.
void QXInstanceDataManager::restrictThumbnailsToInstance(ZKStringToken const& id)
{
    for (Entry const& entry : mInstances)
    {
        if (entry.first == id)
        {
            continue;
        }
        std::vector<unsigned int> guids;
        getEntityGUIDListForSetting(entry.first, guids);
        for (unsigned int guid : guids)
        {
            mThumbnails.remove(guid);
        }
    }
}

// The family test lives in the operator, which is run here over the entities of the instances one
// by one.
void QXInstanceDataManager::restrictThumbnailsToFamily(ZKStringToken const& family)
{
    QXRemoveForNonMatchingFamiles remove(mThumbnails, family);
    operateOnEntityInstances(remove);
}

void QXInstanceDataManager::operateOnEntityInstances(ZKStringToken const& id, IZKPropertyMapOperator& op)
{
    Record* const record = find(id);
    // Indices checked each step: an operator may change the list through this manager.
    for (unsigned long index = 0; record != nullptr && record->entities && index < record->entities->size(); ++index)
    {
        // The counted pointer holds the entity through the call, so it stays alive even if the
        // operator takes it off the list.
        if (ZKURefCountedPtr<IZKPropertyMap> const entity =
                ZKAPropertyMapList::elementMap(*record->entities->getTypeValuePair(index)))
        {
            op.operate(*entity);
        }
    }
}

void QXInstanceDataManager::operateOnEntityInstances(IZKPropertyMapOperator& op)
{
    // Works from copied names, because an operator that adds or deletes instances would invalidate
    // an iterator over mInstances. An instance deleted in the meantime is no longer found and is
    // passed over.
    std::vector<ZKStringToken> ids;
    getListOfSettingInstancesIDs(ids);
    for (ZKStringToken const& id : ids)
    {
        operateOnEntityInstances(id, op);
    }
}

// Stores compressed data held to kThumbnailBytes, not the texture itself. When the compressor
// returns nothing the result is false, and the thumbnail map is left as it was.
bool QXInstanceDataManager::setThumbnail(unsigned int guid, ZKURefCountedPtr<IZKRTexture> const& texture)
{
    IZKDataBuffer const* const data = mThumbnailCompressor.compressTexture(texture, kAllocBucketGeneral);
    if (data == nullptr)
    {
        ZKString text;
        text.printf("Instance data: the thumbnail of entity %u does not fit %lu bytes even at the lowest "
                    "quality; it is dropped.",
                    guid, kThumbnailBytes);
        report(text);
        return false;
    }
    mThumbnails.set(guid, data);
    return true;
}

ZKURefCountedPtr<IZKRTexture> QXInstanceDataManager::getThumbnail(unsigned int guid)
{
    return mThumbnails.get(guid);
}

bool QXInstanceDataManager::hasThumbnail(unsigned int guid) const
{
    return mThumbnails.has(guid);
}

void QXInstanceDataManager::removeThumbnail(unsigned int guid)
{
    mThumbnails.destroy(guid);
}

void QXInstanceDataManager::removeAllThumbnails()
{
    mThumbnails.clear();
}

void QXInstanceDataManager::prepareThumbnails()
{
    mThumbnails.prepare();
}

// Turns a thumbnail embedded in an entity's map into an entry of the thumbnail map. The property
// is removed whether or not a thumbnail was stored, so the texture is not saved along with the
// entity.
void QXInstanceDataManager::moveThumbnailToTextureMap(IZKPropertyMap& entity)
{
    ZKURefCountedPtr<IZKRTexture> const* const texture =
        entity.getPropertyPointerConst<ZKURefCountedPtr<IZKRTexture>>(kThumbnailToken);
    if (texture == nullptr)
    {
        return;
    }
    if (*texture)
    {
        // texture points into the entity's own property, so the removal below has to come after
        // this use.
        setThumbnail(entity.getUnsignedInt(kGUIDToken, 0u), *texture);
    }
    entity.removeProperty(kThumbnailToken);
}

// The file's contents go in as they are, bypassing the compressor and its size limit, so the file
// must already be in the form the thumbnail map expects. A file that does not load changes
// nothing.
void QXInstanceDataManager::loadThumbnailAndMoveToTextureMap(ZKUResourceName const& name,
                                                             IZKPropertyMap const& entity)
{
    ZKURefCountedConstPtr<ZKRawResource> const raw =
        mResources.loadTypedConst<ZKRawResource>(name, true, ZKRawResource::getStaticResourceType());
    if (raw)
    {
        mThumbnails.set(entity.getUnsignedInt(kGUIDToken, 0u), new (kAllocBucketGeneral) ZKRawResourceBuffer(raw));
    }
}

// Build data goes to the instance that mCurrentSetting names at the time of the call; if there is
// no such instance, nothing happens. The three methods that follow keep to the same rule, and
// getBuildData then returns null.
void QXInstanceDataManager::addBuildData(ZKABuildData const& data)
{
    if (Record* const record = find(mCurrentSetting))
    {
        record->builtEntities.addEntity(data);
    }
}

void QXInstanceDataManager::removeBuildData(unsigned int guid)
{
    if (Record* const record = find(mCurrentSetting))
    {
        record->builtEntities.removeEntity(guid);
    }
}

void QXInstanceDataManager::clearTransientBuildData()
{
    if (Record* const record = find(mCurrentSetting))
    {
        record->builtEntities.clearTransientBuildData();
    }
}

ZKABuildData const* QXInstanceDataManager::getBuildData(unsigned int parentGUID, ZKStringToken const& name)
{
    Record* const record = find(mCurrentSetting);
    return record != nullptr ? record->builtEntities.getBuildData(parentGUID, name) : nullptr;
}

void QXInstanceDataManager::placeBuildItems(ZKStringToken const& id, IZKEntityMgr& entities)
{
    Record* const record = find(id);
    if (record == nullptr)
    {
        return;
    }
    // Read before the flag is set, or it would be false even on the first call. saveRecord writes
    // the flag into the instance's map, so the first run is told from later ones across saves too.
    bool const firstTime = !record->settingData.getHasBeenRun();
    record->settingData.setHasBeenRun(true);
    record->builtEntities.placeAllEntities(entities, firstTime);
}

// Binary search over the sorted vector. lower_bound gives the first entry not below id, which may
// be a different one, hence the comparison: looking for B among A and C lands on C and yields
// null.
QXInstanceDataManager::Record* QXInstanceDataManager::find(ZKStringToken const& id) const
{
    auto const at = std::lower_bound(mInstances.begin(), mInstances.end(), id,
                                     [](Entry const& entry, ZKStringToken const& key) { return entry.first < key; });
    return at != mInstances.end() && at->first == id ? at->second.get() : nullptr;
}

// The same search for callers that change the vector. It gives the place to insert at as well as a
// match, so they must check for the end and compare the name themselves. The iterator must not be
// used after an insert or erase.
std::vector<QXInstanceDataManager::Entry>::iterator QXInstanceDataManager::lowerBound(ZKStringToken const& id)
{
    return std::lower_bound(mInstances.begin(), mInstances.end(), id,
                            [](Entry const& entry, ZKStringToken const& key) { return entry.first < key; });
}

// Puts a new list in place of the old one instead of emptying it: whoever still holds the old list
// keeps its entries but is cut off from the instance.
void QXInstanceDataManager::newEmptyEntityList(Record& record)
{
    record.entities = ZKURefCountedPtr<IZKPropertyVector>(new (kAllocBucketGeneral) ZKPropertyVector);
}

// Elements that are no property map or have no GUID are skipped but still counted, so the index
// fits getTypeValuePair and removeProperty. The result is -1 when nothing matches.
long QXInstanceDataManager::indexOfGUID(IZKPropertyVector const& list, unsigned int guid)
{
    for (unsigned long index = 0; index < list.size(); ++index)
    {
        ZKURefCountedPtr<IZKPropertyMap> const entity = ZKAPropertyMapList::elementMap(*list.getTypeValuePair(index));
        unsigned int const* const held = entity ? entity->getPropertyPointerConst<unsigned int>(kGUIDToken) : nullptr;
        if (held != nullptr && *held == guid)
        {
            return static_cast<long>(index);
        }
    }
    return -1;
}

ZKURefCountedPtr<IZKPropertyMap> QXInstanceDataManager::takeOut(IZKPropertyVector& list, unsigned int guid)
{
    long const index = indexOfGUID(list, guid);
    if (index < 0)
    {
        return nullptr;
    }
    // A reference is taken before the element is removed, since the list may hold the last one.
    ZKURefCountedPtr<IZKPropertyMap> const taken = ZKAPropertyMapList::elementMap(*list.getTypeValuePair(index));
    list.removeProperty(static_cast<unsigned long>(index));
    return taken;
}

// Decides whether a file name found in a map may be used. An empty name passes, as it names no
// file; one that starts with a slash or backslash is refused at once; the rest is up to
// normalizeName, which works on a copy so that the caller's name stays as it is. The what argument
// only words the report.
bool QXInstanceDataManager::isConfinedName(ZKUnicodeString const& name, char const* what)
{
    ZKUnicodeString normalised = name;
    bool const absolute = !name.empty() && (name.c_str()[0] == u'/' || name.c_str()[0] == u'\\');
    if (name.empty() || (!absolute && ZKAResourceManager::normalizeName(normalised)))
    {
        return true;
    }
    std::string narrowed;
    // The report takes narrow text, so each unit outside ASCII becomes a question mark: "/é.txt"
    // is reported as "/?.txt".
    for (char16_t const* unit = name.c_str(); *unit != 0; ++unit)
    {
        narrowed += static_cast<char>(*unit < 0x80 ? *unit : u'?');
    }
    ZKString text;
    text.printf("Instance data: a %s named outside the content root (\"%s\") is refused.", what,
                narrowed.c_str());
    report(text);
    return false;
}

bool QXInstanceDataManager::hasConfinedNames(IZKPropertyMap const& entity)
{
    return isConfinedName(mResources.getDescriptionName(entity).getStr(), "description");
}

// Both are cleared together, because the thumbnails are filed under the GUIDs of the entities
// dropped here.
void QXInstanceDataManager::clearSettingInstanceData()
{
    mInstances.clear();
    mThumbnails.clear();
}

void QXInstanceDataManager::report(ZKString const& text)
{
    mErrors.report(text.c_str());
}
