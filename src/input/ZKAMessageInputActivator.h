#pragma once
#include "input/IZKAInputHandler.h"

class IZKUMessageHandler;

// Announces that its mode began and ended with two payload-less messages.
class ZKAMessageInputActivator : public IZKAInputHandler
{
public:
    ZKAMessageInputActivator(IZKUMessageHandler& bus, unsigned int onActivate, unsigned int onDeactivate)
        : mBus(bus), mOnActivate(onActivate), mOnDeactivate(onDeactivate)
    {
    }

    void activate() override;
    void deactivate() override;
    void update() override {}

private:
    IZKUMessageHandler& mBus;
    unsigned int mOnActivate;
    unsigned int mOnDeactivate;
};
