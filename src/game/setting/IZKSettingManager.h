#pragma once

class IZKSetting;

// Knows which setting is current.
class IZKSettingManager
{
public:
    virtual ~IZKSettingManager() = default;
    // Null when no setting is current.
    virtual IZKSetting* getSetting() const = 0;
    virtual bool hasSetting() const = 0;
};
