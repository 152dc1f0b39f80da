#pragma once

class IIALInputState;
class IQXSettingManager;
class IZKAInputHandler;
class IZKUMessageHandler;
class ZKUKeyToMessageMap;

// Makes exit-button handlers that share one challenge map.
class QXExitButtonHotkeyHandlerFactory
{
public:
    QXExitButtonHotkeyHandlerFactory(ZKUKeyToMessageMap const& challengeMap,
                                     IQXSettingManager const& settings)
        : mChallengeMap(challengeMap), mSettings(settings)
    {
    }

    // A new handler, owned by the caller; the maps must outlive it.
    IZKAInputHandler* create(ZKUKeyToMessageMap const& exhibitMap, IZKUMessageHandler& bus,
                             IIALInputState const& state) const;

private:
    ZKUKeyToMessageMap const& mChallengeMap;
    IQXSettingManager const& mSettings;
};
