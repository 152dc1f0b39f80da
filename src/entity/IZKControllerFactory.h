#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKController;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKEntityHandle;

// Makes one kind of controller for an entity from a description map.
class IZKControllerFactory
{
public:
    virtual ~IZKControllerFactory() = default;
    // A new controller the caller owns; null when the factory declines.
    virtual IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                            ZKURefCountedPtr<IZKPropertyMap> description) = 0;
};
