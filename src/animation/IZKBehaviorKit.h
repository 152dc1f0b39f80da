#pragma once
#include "animation/IZKBehavior.h"
#include "core/math/ZKURefCountedPtr.h"
#include "resource/eControllerType.h"

class IZKBehaviorComponent;
class IZKBehavioralAttachmentManager;
class IZKEntityMgr;
class IZKHavokPhysicsWorld;
class IZKPhysicsComponent;
class IZKUMessageHandler;
class IZKUResourceManager;
class ZKEntityHandle;
class ZKPropertyMapFactory;
class ZKUResourceName;

// What the game's physics-kit factory asks of the animation kit: behaviours read from their files
// and the components that run them on an entity.
class IZKBehaviorKit
{
public:
    // What a behaviour component is built from.
    struct ComponentArgs
    {
        IZKUMessageHandler& handler;
        ZKPropertyMapFactory& propertyMapFactory;
        ZKURefCountedPtr<IZKBehavior> behavior;
        IZKPhysicsComponent& physics;
        IZKHavokPhysicsWorld& world;
        IZKBehavioralAttachmentManager* attachments;
        eControllerType controllerType;
        ZKEntityHandle const& entity;
        bool usesClone;
        IZKEntityMgr const* entities;
    };

    virtual ~IZKBehaviorKit() = default;
    // The behaviour of a behaviour file, null when it cannot be read.
    virtual ZKURefCountedPtr<IZKBehavior> loadBehavior(IZKUResourceManager const& resources,
                                                       ZKUResourceName const& file) = 0;
    // A light-weight component for LightWeight, the full one for the other types; null on failure.
    virtual IZKBehaviorComponent* createBehaviorComponent(ComponentArgs const& args) = 0;
};
