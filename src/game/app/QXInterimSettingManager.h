#pragma once
#include "core/message/ZKUListener.h"
#include "game/camera/IQXCameraMgr.h"
#include "game/setting/IQXSettingManager.h"
#include "render/ZKRAABox.h"

// Interim: stands at the setting manager's and the camera manager's places until the settings and
// saves work and the cameras work build the real ones. No setting is ever current, so an entity
// handle read from data finds no entity, there is no camera to draw the game view with, and a
// request to unload the setting and save before the program ends has nothing to save: the save is
// done at once.
class QXInterimSettingManager : public IQXSettingManager, public IQXCameraMgr, public ZKUListener
{
public:
    explicit QXInterimSettingManager(IZKUMessageHandler& bus);

    IZKSetting* getSetting() const override { return nullptr; }
    bool hasSetting() const override { return false; }
    ZKRLightRig* getLightRig() const override { return nullptr; }
    ZKIdentifier getBackdropName() const override { return ZKIdentifier::sInvalidIdentifier; }
    ZKRCamera* getCurrentCamera() const override { return nullptr; }
    ZKRAABox const& getCurrentCameraShadowBox() const override { return mShadowBox; }
    void processMessage(ZKUMessage const& message) override;

private:
    ZKRAABox mShadowBox;
};
