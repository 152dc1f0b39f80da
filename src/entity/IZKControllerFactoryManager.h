#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "property/keys/ZKControllerFactoryTypes.h"

class IZKController;
class IZKControllerFactory;
class IZKPropertyMap;
class IZKUMessageHandler;
class ZKEntityHandle;

// The factories of controllers by the kind a description's "ControllerFactoryType" names; the
// game implements it.
class IZKControllerFactoryManager
{
public:
    virtual ~IZKControllerFactoryManager() = default;
    // A new controller the caller owns; null for a kind without factory or a factory that declines.
    virtual IZKController* createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                            ZKURefCountedPtr<IZKPropertyMap> description) = 0;
    // Takes ownership of factory; a null factory leaves the kind without one.
    virtual void addControllerFactory(ZKControllerFactoryTypes::eControllerFactoryTypes type,
                                      IZKControllerFactory* factory) = 0;
};
