#pragma once
#include "core/math/ZKPointerHandle.h"
#include "logic/ZKPropertyMapPredicateFactory.h"

class IZKErrorHandler;
class IZKHavokPhysicsWorld;
class IZKSettingManager;

// The engine's predicate kinds and the game's: "EntityMatchesBuildTag" and
// "CollidingEntityMatchesPredicate". The physics world and the setting manager are read when a
// colliding test runs, so they may be set after the factory is made.
class QXPropertyMapPredicateFactory : public ZKPropertyMapPredicateFactory
{
public:
    struct Services
    {
        IZKUGUIDGenerator& guids;
        IZKURandom const& random;
        ZKPointerHandle<IZKHavokPhysicsWorld> const& world;
        ZKPointerHandle<IZKSettingManager> const& settings;
        IZKErrorHandler& errors;
    };

    explicit QXPropertyMapPredicateFactory(Services const& services);
};
