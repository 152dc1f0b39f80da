#pragma once
#include "resource/IZKFactoryFactory.h"

// The console's factory of platform services; services the console build does not use get their
// null forms.
class ZKFactoryFactoryWii : public IZKFactoryFactory
{
public:
    // Web access is not used on the console: transfers and forms that send nothing.
    IZKWebFactory* createWebFactory() const override;
    IFALFactory* createFALFactory() const override;
    IZKDeviceMapper* createDeviceMapper() const override;
    // The console keeps no resource logs.
    IZKAMissingResourceLogger* createMissingResourceLogger() const override;
    IZKAMissingResourceLogger* createUnusedResourceLogger() const override;
    // 32-byte-aligned allocators.
    ISALMemoryAllocatorFactory* createMemoryAllocatorFactory() const override;
    ZKPropertyMapFactory* createPropertyMapFactory() const override;
    // The null query unless memory is tracked outside a tool; then the memory manager's arenas.
    IZKMemoryQuery* createMemoryQuery(IZKAUserSettings const& settings) const override;
    // Files already keep the console's byte order.
    IZKByteSwizzler* createByteSwizzler() const override;
    // The silent manager: the engine's base links no sound kit, so the game's factory makes the kit's.
    IZKUForceFeedbackManagerFactory* createForceFeedbackManagerFactory(IZKSoundManager& sound,
                                                                       bool useNull) const override;
    // The remotes' sensitivity through the console's remote library.
    IZKUInputConfigurerFactory* createInputConfigurerFactory(IZKUMessageHandler& bus) const override;
    // The engine has no HOME menu of its own: the game's factory makes it.
    IZKExternalMenu* createExternalMenu(IZKUMessageHandler&, IZKUResourceManager&, ZKUTimekeeper const&,
                                        ZKAGameUserSettings const&, IZKRRenderer&) const override
    {
        return nullptr;
    }
};
