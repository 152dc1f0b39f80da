#pragma once
#include "game/setting/IZKSettingManager.h"

// Interim: stands at the setting manager's place until the settings and saves work builds the real
// one. No setting is ever current, so an entity handle read from data finds no entity.
class QXInterimSettingManager : public IZKSettingManager
{
public:
    IZKSetting* getSetting() const override { return nullptr; }
};
