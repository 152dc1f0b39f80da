#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "game/setting/IZKThumbnailManager.h"
#include "property/value/IZKPropertyMapSerializable.h"

#include <vector>

class IZKEntityMgr;
class IZKPropertyMap;
class IZKPropertyMapOperator;
class IZKPropertyVector;
class ZKABuildData;
class ZKASavableTextureMap;
class ZKIdentifier;
class ZKStringToken;
class ZKUnicodeString;
class ZKUnicodeStringToken;

// The data kept for each instance of a setting: its instance map, its saved entity instances (by
// GUID), what was built in it and the entities' thumbnails; saved as one property map.
class IZKInstanceDataManager : public IZKPropertyMapSerializable, public IZKThumbnailManager
{
public:
    ~IZKInstanceDataManager() override = default;
    // Replaces the contents with every instance ID, in instance order.
    virtual void getListOfSettingInstancesIDs(std::vector<ZKStringToken>& out) const = 0;
    // Null when the instance has none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getSettingInstanceData(ZKIdentifier const& instanceID) const = 0;
    // The setting file the instance loads ("Setting"); false, with a report, for an unknown
    // instance or a name outside the content root.
    virtual bool setSettingFile(ZKStringToken const& id, ZKUnicodeStringToken const& setting) = 0;
    // A new instance of the setting file with an empty entity list.
    virtual bool addNewSettingInstance(ZKStringToken const& id, ZKUnicodeString const& settingName) = 0;
    // Its entity instances go to the gallery repository.
    virtual void deleteSettingInstance(ZKStringToken const& id) = 0;
    virtual ZKStringToken getAnimalFamilyForSettingID(ZKStringToken const& id) const = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(unsigned int guid) const = 0;
    virtual ZKURefCountedPtr<IZKPropertyMap> getEntityInstanceByGUID(ZKStringToken const& id,
                                                                     unsigned int guid) const = 0;
    virtual void getEntityGUIDListForSetting(ZKStringToken const& id, std::vector<unsigned int>& out) const = 0;
    virtual void operateOnEntityInstances(IZKPropertyMapOperator& op) = 0;
    virtual void operateOnEntityInstances(ZKStringToken const& id, IZKPropertyMapOperator& op) = 0;
    virtual ZKASavableTextureMap& getSavableTextureMap() = 0;
    // The instance's own list (shared); null without an instance or a list.
    virtual ZKURefCountedPtr<IZKPropertyVector> getEntitiesForSettingInstance(ZKStringToken const& id) const = 0;
    // Keeps the entity's saved map under the setting instance, replacing one of the same GUID.
    virtual void addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map) = 0;
    virtual void removeEntityInstanceByGUID(ZKStringToken const& instanceName, unsigned int guid) = 0;
    virtual void moveEntityInstance(ZKStringToken const& from, ZKStringToken const& to, unsigned int guid) = 0;
    virtual ZKStringToken getSettingIDForInstanceByGUID(unsigned int guid) const = 0;
    virtual ZKStringToken deleteEntityInstanceByGUID(unsigned int guid) = 0;
    virtual void animalDestroyed(unsigned int guid) = 0;
    virtual void deleteAllEntityInstancesInSetting(ZKStringToken const& id) = 0;
    virtual ZKUnicodeString getSettingDisplayName(ZKStringToken const& id) const = 0;
    virtual ZKIdentifier getSettingIDForInstanceID(ZKStringToken const& id) const = 0;
    // The build data operations act on the current setting's instance.
    virtual void addBuildData(ZKABuildData const& data) = 0;
    // Forgets what was built on the entity's build slot.
    virtual void removeBuildData(unsigned int guid) = 0;
    virtual void clearTransientBuildData() = 0;
    virtual ZKABuildData const* getBuildData(unsigned int parentGUID, ZKStringToken const& name) = 0;
    virtual void placeBuildItems(ZKStringToken const& id, IZKEntityMgr& entities) = 0;
    virtual bool loadGameStartingInstancesConfig() = 0;
    virtual bool loadDeveloperStartingInstancesConfig() = 0;
    // A map without "GUID", or any map when forceNewGUID, gets a fresh GUID (its thumbnail follows).
    virtual bool addEntityInstance(ZKStringToken const& instanceName, ZKURefCountedPtr<IZKPropertyMap> map,
                                   bool forceNewGUID) = 0;
};
