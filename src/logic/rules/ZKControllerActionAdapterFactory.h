#pragma once
#include "logic/rules/IZKActionFactory.h"

class IZKControllerFactoryManager;
class IZKUMessageHandler;

// Makes ZKControllerActionAdapter around the controller that the description's
// "ControllerFactoryType" names, made for its "TransientEntityHandle" (the null entity without
// one). Without such a controller the adapter is still made and does nothing.
class ZKControllerActionAdapterFactory final : public IZKActionFactory
{
public:
    ZKControllerActionAdapterFactory(IZKUMessageHandler& bus, IZKControllerFactoryManager& controllers)
        : mBus(bus), mControllers(controllers)
    {
    }
    IZKAction* create(ZKURefCountedConstPtr<IZKPropertyMap> description) override;

private:
    IZKUMessageHandler& mBus;
    IZKControllerFactoryManager& mControllers;
};
