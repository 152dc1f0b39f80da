#pragma once

class IZKDeviceMapper;
class IZKFactoryFactory;

// Installs the platform's file abstraction layer, file utilities and find methods for every
// physical device into their registries for as long as it lives.
class ZKServiceProvider
{
public:
    explicit ZKServiceProvider(IZKFactoryFactory& factoryFactory);
    // Empties every registry slot (deleting the objects), then the registries.
    ~ZKServiceProvider();
    ZKServiceProvider(ZKServiceProvider const&) = delete;
    ZKServiceProvider& operator=(ZKServiceProvider const&) = delete;

    // Null when the factory of factories could not make one; the registries then stay empty.
    IZKDeviceMapper* getDeviceMapper() const { return mpDeviceMapper; }

private:
    IZKFactoryFactory& mFactoryFactory;
    IZKDeviceMapper* mpDeviceMapper;
};
