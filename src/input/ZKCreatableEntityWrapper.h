#pragma once
#include "core/math/ZKURefCounted.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/math/ZKUSafeHandledPtr.h"
#include "core/string/ZKStringToken.h"
#include "entity/IZKEntity.h"

#include <memory>

class IZKEntityMgr;
class IZKPropertyMap;
class IZKSettingManager;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKEntityPrecacheData;

// An entity that exists only while an input feature shows it: named by its description file and
// name, its resources precached once, created in the current setting and destroyed on demand.
class ZKCreatableEntityWrapper : public ZKURefCounted
{
public:
    ZKCreatableEntityWrapper(IZKSettingManager const& settings, IZKUResourceManager& resources,
                             ZKStringToken const& description, ZKStringToken const& name,
                             IZKUMessageHandler& bus);
    ~ZKCreatableEntityWrapper();
    ZKCreatableEntityWrapper(ZKCreatableEntityWrapper const&) = delete;
    ZKCreatableEntityWrapper& operator=(ZKCreatableEntityWrapper const&) = delete;

    // Creates the entity in the current setting; nothing without a setting or an entity manager.
    void addEntityToWorld();
    // Asks the entity manager to destroy the entity, if there is one.
    void removeEntityFromWorld();
    // Null when none was created or it has died since.
    IZKEntity* getEntity() const { return mEntity.get(); }
    // "Description" and "Name"; users may add keys (a placement "Transform", say) before creating.
    IZKPropertyMap& getCreationMap() { return *mCreation; }

private:
    IZKEntityMgr* entityManager() const;

    IZKSettingManager const& mSettings;
    IZKUMessageHandler& mBus;
    ZKUSafeHandledPtr<IZKEntity> mEntity;
    ZKURefCountedPtr<IZKPropertyMap> mCreation;
    std::unique_ptr<ZKEntityPrecacheData> mPrecache;
};
