#pragma once
#include "resource/ZKFactoryFactoryWii.h"

// The console's factory of platform services as the game uses it: the engine's, with a few
// objects of the game's own.
class QXFactoryFactoryWii : public IZKFactoryFactory
{
public:
    IZKWebFactory* createWebFactory() const override { return mEngineFactory.createWebFactory(); }
    IFALFactory* createFALFactory() const override { return mEngineFactory.createFALFactory(); }
    IZKDeviceMapper* createDeviceMapper() const override { return mEngineFactory.createDeviceMapper(); }
    IZKAMissingResourceLogger* createMissingResourceLogger() const override
    {
        return mEngineFactory.createMissingResourceLogger();
    }
    IZKAMissingResourceLogger* createUnusedResourceLogger() const override
    {
        return mEngineFactory.createUnusedResourceLogger();
    }
    ISALMemoryAllocatorFactory* createMemoryAllocatorFactory() const override
    {
        return mEngineFactory.createMemoryAllocatorFactory();
    }
    ZKPropertyMapFactory* createPropertyMapFactory() const override
    {
        return mEngineFactory.createPropertyMapFactory();
    }
    IZKMemoryQuery* createMemoryQuery(IZKAUserSettings const& settings) const override
    {
        return mEngineFactory.createMemoryQuery(settings);
    }
    IZKByteSwizzler* createByteSwizzler() const override { return mEngineFactory.createByteSwizzler(); }
    // The sound kit's rumble over the kit's sound manager; the engine's silent one when useNull is
    // set or the sound is not the kit's ("--no-audio").
    IZKUForceFeedbackManagerFactory* createForceFeedbackManagerFactory(IZKSoundManager& sound,
                                                                       bool useNull) const override;
    IZKUInputConfigurerFactory* createInputConfigurerFactory(IZKUMessageHandler& bus) const override
    {
        return mEngineFactory.createInputConfigurerFactory(bus);
    }
    // A new WiiHomeMenu.
    IZKExternalMenu* createExternalMenu(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                        ZKUTimekeeper const& realTime, ZKAGameUserSettings const& settings,
                                        IZKRRenderer& renderer) const override;

private:
    ZKFactoryFactoryWii mEngineFactory;
};
