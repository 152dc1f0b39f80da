#pragma once
#include "core/message/ZKUListener.h"
#include "game/setting/IZKSettingManager.h"

// Interim: stands at the setting manager's place until the settings and saves work builds the real
// one. No setting is ever current, so an entity handle read from data finds no entity, and a request
// to unload the setting and save before the program ends has nothing to save: the save is done at
// once.
class QXInterimSettingManager : public IZKSettingManager, public ZKUListener
{
public:
    explicit QXInterimSettingManager(IZKUMessageHandler& bus);

    IZKSetting* getSetting() const override { return nullptr; }
    void processMessage(ZKUMessage const& message) override;
};
