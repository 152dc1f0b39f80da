#pragma once
#include "game/setting/IZKSetting.h"

class IZKPropertyVector;
class IZKUMessageHandler;
class ZKRLightRig;

// A loaded place as the setting manager drives it: set up in two phases, given its entities,
// completed, updated while current and taken apart in phases before it is deleted.
class IQXSetting : public IZKSetting
{
public:
    virtual void update() = 0;
    // One deletion phase per call, or all of them when all is true; true once the place is taken
    // apart and may be deleted.
    virtual bool prepareForDelete(bool all) = 0;
    // A null map leaves both phases without effect.
    virtual void setupPhase1(ZKURefCountedConstPtr<IZKPropertyMap> settingMap) = 0;
    virtual void setupPhase2() = 0;
    // How many entities resulted from the vector's creation maps.
    virtual unsigned int createEntities(IZKPropertyVector const& creations) = 0;
    virtual void completeSettingLoad(IZKUMessageHandler& bus) = 0;
    // Those of the main backdrop: null, and the invalid identifier, without one.
    virtual ZKRLightRig* getLightRig() const = 0;
    virtual ZKIdentifier getBackdropName() const = 0;
};
