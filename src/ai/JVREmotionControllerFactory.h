#pragma once
#include "ai/IJVRAISubControllerFactory.h"

class IZKCurrentSettingPropertyMapFetcher;
class IZKUGUIDGenerator;
class IZKUMessageHandler;
class IZKPropertyMap;
class IZKUpdateable;
class ZKEntityHandle;
class ZKWorldToScreenCalculator;

// Makes the emotion-display row of an animal's AI: the animal's behaviour component (none when it
// has none) and its GUID, projected by the setting's calculator.
class JVREmotionControllerFactory final : public IJVRAISubControllerFactory
{
public:
    JVREmotionControllerFactory(IZKUGUIDGenerator& ids, ZKWorldToScreenCalculator const& projector,
                                IZKCurrentSettingPropertyMapFetcher const& setting)
        : mIds(ids), mProjector(projector), mSetting(setting)
    {
    }

    IZKUpdateable* createController(Args const& args) override;

private:
    IZKUGUIDGenerator& mIds;
    ZKWorldToScreenCalculator const& mProjector;
    IZKCurrentSettingPropertyMapFetcher const& mSetting;
};
