#pragma once
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKURefCountedPtr.h"
#include "core/string/ZKIdentifier.h"

#include <span>

class IZKBackdropCameraManager;
class IZKControllerManager;
class IZKEntityMgr;
class IZKInteractionManager;
class IZKPropertyMap;
class IZKWater;
class IZKWorldRayCast;

// A place the game has loaded, as the engine sees it.
class IZKSetting
{
public:
    virtual ~IZKSetting() = default;
    virtual IZKEntityMgr* getEntityManager() const = 0;
    // The cameras of the setting's backdrop; null when it has none.
    virtual IZKBackdropCameraManager* getCameraManager() const = 0;
    // The ray casts of the setting's physics world; null when it has none.
    virtual IZKWorldRayCast const* getRayCast() const = 0;
    // The ray cast of the players' cursors; the plain one where the setting keeps no other.
    virtual IZKWorldRayCast const* getCursorPickingRayCast() const { return getRayCast(); }
    // The setting's description; null when it has none.
    virtual ZKURefCountedConstPtr<IZKPropertyMap> getSettingData() const = 0;
    // Which instance of the setting this is.
    virtual ZKIdentifier getInstanceID() const = 0;
    // The interactions between the setting's entities; null where the setting keeps none.
    virtual IZKInteractionManager* getInteractionManager() const { return nullptr; }
    // The controllers of the setting's entities; null where the setting keeps none.
    virtual IZKControllerManager* getControllerManager() const { return nullptr; }
    // The setting's water; null when it has none.
    virtual IZKWater* getWater() const = 0;
    // The entities the last physics step found touching the water, kept by the setting's
    // entities-in-water manager.
    virtual std::span<ZKEntityHandle const> getEntitiesInWater() const = 0;
};
