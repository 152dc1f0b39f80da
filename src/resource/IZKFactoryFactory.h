#pragma once

class IFALFactory;
class IZKDeviceMapper;
class ZKPropertyMapFactory;

// The engine's factory of platform-dependent services. The console's implementation decides which
// concrete object each service gets; the game wraps it to supply a few of its own. The caller owns
// what it makes; null when there is no memory.
class IZKFactoryFactory
{
public:
    virtual ~IZKFactoryFactory() = default;
    // The platform factory of the file abstraction layer, its utilities and find methods.
    virtual IFALFactory* createFALFactory() const = 0;
    // Maps the virtual devices callers name to the platform's physical devices.
    virtual IZKDeviceMapper* createDeviceMapper() const = 0;
    // Makes the empty property maps that services fill.
    virtual ZKPropertyMapFactory* createPropertyMapFactory() const = 0;
};
