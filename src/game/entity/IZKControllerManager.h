#pragma once
#include "core/math/ZKURefCountedPtr.h"

class IZKController;
class IZKPropertyMap;
class ZKEntityHandle;

// Owns and updates the controllers of one setting's entities. The game supplies it.
class IZKControllerManager
{
public:
    virtual ~IZKControllerManager() = default;
    // Updates every controller once; controllers added meanwhile start on the next call.
    virtual void update() = 0;
    // Asks the controller factories for the description's controller and keeps it for the entity.
    virtual void attachControllerToEntity(ZKEntityHandle& entity, ZKURefCountedPtr<IZKPropertyMap> description) = 0;
    // Takes ownership; the controller is first updated on the next frame.
    virtual void addController(IZKController* controller) = 0;
    // As addController, and the controller goes when the entity of that GUID is deleted.
    virtual void addEntityController(IZKController* controller, unsigned int guid) = 0;
    // Deletes every controller. Unless allAtOnce, stops after the deletion that ends more than
    // 85 ms after the call began and answers false, to be called again; true once none is left.
    virtual bool deleteAllControllers(bool allAtOnce) = 0;
};
