#pragma once
#include "core/math/ZKURefCountedPtr.h"
#include "resource/eControllerType.h"

class IZKBehavior;
class IZKBehaviorComponent;
class IZKEntityMgr;
class IZKUMessageHandler;
class ZKEntityHandle;
class ZKPropertyMapFactory;
class ZKStringToken;

// Makes the behaviour components of a setting's entities whose controller type runs a behaviour
// graph (Ragdoll, Behavior, LightWeight), and finds them again by entity GUID.
class IZKHavokFactory
{
public:
    virtual ~IZKHavokFactory() = default;
    // The entity's new component, or null; the entity holds it in "BehaviorComponent".
    virtual IZKBehaviorComponent* createBehaviorComponent(IZKUMessageHandler& handler,
                                                          ZKPropertyMapFactory& propertyMapFactory,
                                                          ZKEntityHandle& entity, eControllerType& controllerType) = 0;
    // A newly loaded behaviour of the entity's "BehavioralFileName"; null on failure.
    virtual ZKURefCountedPtr<IZKBehavior> createBehaviorResource(ZKStringToken const& graphName,
                                                                 ZKEntityHandle const& entity) = 0;
    // The component made for the live entity of that GUID, or null.
    virtual IZKBehaviorComponent* getBehaviorComponent(unsigned int const& guid) const = 0;
    virtual void init(IZKEntityMgr const* entities) = 0;
};
