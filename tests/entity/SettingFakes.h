#pragma once
// Stand-ins for the settings that the settings subsystem will supply.
#include "core/message/ZKUMessageManager.h"
#include "entity/TestEntityMgr.h"
#include "game/setting/IZKSetting.h"
#include "game/setting/IZKSettingManager.h"
#include "property/value/IZKPropertyMap.h"

#include <vector>

// A setting with an entity manager of its own, on a bus of its own, and the cameras and ray casts
// it is given.
class FakeSetting : public IZKSetting
{
public:
    IZKEntityMgr* getEntityManager() const override { return &entities; }
    IZKBackdropCameraManager* getCameraManager() const override { return cameras; }
    IZKWorldRayCast const* getRayCast() const override { return rayCast; }
    ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const override { return data; }
    ZKIdentifier getInstanceID() const override { return instanceID; }
    IZKWater* getWater() const override { return water; }
    std::span<ZKEntityHandle const> getEntitiesInWater() const override { return inWater; }

    ZKUMessageManager bus;
    mutable TestEntityMgr entities{bus};
    IZKBackdropCameraManager* cameras = nullptr;
    IZKWorldRayCast const* rayCast = nullptr;
    ZKURefCountedConstPtr<IZKPropertyMap> data;
    ZKIdentifier instanceID;
    IZKWater* water = nullptr;
    std::vector<ZKEntityHandle> inWater;
};

class FakeSettingManager : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return setting; }
    bool hasSetting() const override { return setting != nullptr; }

    IZKSetting* setting = nullptr;
};
