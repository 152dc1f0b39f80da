#pragma once
#include "resource/IZKFactoryFactory.h"

// The console's factory of platform services.
class ZKFactoryFactoryWii : public IZKFactoryFactory
{
public:
    IFALFactory* createFALFactory() const override;
    IZKDeviceMapper* createDeviceMapper() const override;
    ZKPropertyMapFactory* createPropertyMapFactory() const override;
};
