#pragma once
#include "resource/ZKFactoryFactoryWii.h"

// The console's factory of platform services as the game uses it: the engine's, with a few
// objects of the game's own.
class QXFactoryFactoryWii : public IZKFactoryFactory
{
public:
    IFALFactory* createFALFactory() const override { return mEngineFactory.createFALFactory(); }
    IZKDeviceMapper* createDeviceMapper() const override { return mEngineFactory.createDeviceMapper(); }
    ZKPropertyMapFactory* createPropertyMapFactory() const override
    {
        return mEngineFactory.createPropertyMapFactory();
    }

private:
    ZKFactoryFactoryWii mEngineFactory;
};
