#pragma once
#include "game/setting/QXSettingSpecificIDHelper.h"

class IZKSettingManager;

// Makes identifier helpers over the current setting's data.
class QXSettingSpecificIDHelperFactory
{
public:
    explicit QXSettingSpecificIDHelperFactory(IZKSettingManager const& settings) : mSettings(settings) {}

    // With no setting loaded the helper has no map, so every identifier it gives is invalid.
    QXSettingSpecificIDHelper getForCurrentSetting() const;

private:
    IZKSettingManager const& mSettings;
};
