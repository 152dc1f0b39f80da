#pragma once
#include "input/IZKUInputConfigurer.h"

class IZKUMessageHandler;

// Makes the console's input configurer on one bus.
class ZKUInputConfigurerFactoryWii : public IZKUInputConfigurerFactory
{
public:
    explicit ZKUInputConfigurerFactoryWii(IZKUMessageHandler& bus) : mBus(bus) {}

    IZKUInputConfigurer* createInputConfigurer() const override;

private:
    IZKUMessageHandler& mBus;
};
