#pragma once

class IZKSettingManager;
class IZKUMessageHandler;

// Stops every running magic moment: each animal of the current setting is told
// "MagicMomentCancelled".
class ZKAMagicMomentCanceler
{
public:
    ZKAMagicMomentCanceler(IZKUMessageHandler& messageHandler, IZKSettingManager const& settingManager)
        : mMessageHandler(messageHandler), mSettingManager(settingManager)
    {
    }

    // Nothing without a current setting or its entity manager.
    void cancelAnyActiveMagicMoment();

private:
    IZKUMessageHandler& mMessageHandler;
    IZKSettingManager const& mSettingManager;
};
