#pragma once
#include "core/string/ZKIdentifier.h"
#include "game/setting/IZKSettingManager.h"

class ZKRLightRig;

// The game's setting manager as the frame drawing and the input read it: the current place's
// lighting, backdrop and type.
class IQXSettingManager : public IZKSettingManager
{
public:
    // The current setting's light rig, or the default rig's clone while none is loaded; null when
    // no rig could be had.
    virtual ZKRLightRig* getLightRig() const = 0;
    // The view group of the current backdrop; the invalid identifier without one.
    virtual ZKIdentifier getBackdropName() const = 0;
    // The current setting's type: 0 "Unset" while none has loaded, 1 "Exhibit", ...
    virtual int getSettingType() const = 0;
};
