#pragma once

class IFALFactory;
class IZKAMissingResourceLogger;
class IZKAUserSettings;
class IZKByteSwizzler;
class IZKUForceFeedbackManagerFactory;
class IZKUInputConfigurerFactory;
class IZKDeviceMapper;
class IZKExternalMenu;
class IZKRRenderer;
class IZKUMessageHandler;
class IZKUResourceManager;
class IZKMemoryQuery;
class IZKSoundManager;
class IZKWebFactory;
class ISALMemoryAllocatorFactory;
class ZKAGameUserSettings;
class ZKPropertyMapFactory;
class ZKUTimekeeper;

// The engine's factory of platform-dependent services. The console's implementation decides which
// concrete object each service gets; the game wraps it to supply a few of its own. The caller owns
// what it makes; null when there is no memory.
class IZKFactoryFactory
{
public:
    virtual ~IZKFactoryFactory() = default;
    virtual IZKWebFactory* createWebFactory() const = 0;
    // The platform factory of the file abstraction layer, its utilities and find methods.
    virtual IFALFactory* createFALFactory() const = 0;
    // Maps the virtual devices callers name to the platform's physical devices.
    virtual IZKDeviceMapper* createDeviceMapper() const = 0;
    virtual IZKAMissingResourceLogger* createMissingResourceLogger() const = 0;
    virtual IZKAMissingResourceLogger* createUnusedResourceLogger() const = 0;
    // Makes the platform memory allocator of the services that take one.
    virtual ISALMemoryAllocatorFactory* createMemoryAllocatorFactory() const = 0;
    virtual ZKPropertyMapFactory* createPropertyMapFactory() const = 0;
    // What the resource profile measures memory with.
    virtual IZKMemoryQuery* createMemoryQuery(IZKAUserSettings const& settings) const = 0;
    virtual IZKByteSwizzler* createByteSwizzler() const = 0;
    // Makes the rumble manager: the silent one when useNull is set, else the sound kit's over sound.
    virtual IZKUForceFeedbackManagerFactory* createForceFeedbackManagerFactory(IZKSoundManager& sound,
                                                                               bool useNull) const = 0;
    // Makes what applies SetInputConfiguration on bus to the remotes.
    virtual IZKUInputConfigurerFactory* createInputConfigurerFactory(IZKUMessageHandler& bus) const = 0;
    // The console's HOME menu over the game; null where the platform has none.
    virtual IZKExternalMenu* createExternalMenu(IZKUMessageHandler& bus, IZKUResourceManager& resources,
                                                ZKUTimekeeper const& realTime,
                                                ZKAGameUserSettings const& settings,
                                                IZKRRenderer& renderer) const = 0;
};
