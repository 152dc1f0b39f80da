#pragma once
#include "core/math/ZKPointerHandle.h"
#include "logic/IZKPropertyMapPredicateFactory.h"

class IZKErrorHandler;
class IZKHavokPhysicsWorld;
class IZKSettingManager;

// "CollidingEntityMatchesPredicate": "Predicate" (a predicate description, built first through the
// predicate factory) and "CollisionLayer", both required; "PropertyKey" (default "EntityHandle") and
// "BoolValue" (default true). A description without the two, or whose inner predicate cannot be
// built, is reported and builds nothing.
class QXCollidingEntityMatchesPredicatePredicateFactory final : public IZKPropertyMapPredicateFactory
{
public:
    QXCollidingEntityMatchesPredicatePredicateFactory(ZKPointerHandle<IZKHavokPhysicsWorld> const& world,
                                                      ZKPointerHandle<IZKSettingManager> const& settings,
                                                      IZKPropertyMapPredicateFactory const& predicates,
                                                      IZKErrorHandler& errors)
        : mWorld(world), mSettings(settings), mPredicates(predicates), mErrors(errors)
    {
    }

    ZKURefCountedPtr<IZKPropertyMapPredicate> createPropertyMapPredicate(IZKPropertyMap& description) const override;

private:
    ZKPointerHandle<IZKHavokPhysicsWorld> const& mWorld;
    ZKPointerHandle<IZKSettingManager> const& mSettings;
    IZKPropertyMapPredicateFactory const& mPredicates;
    IZKErrorHandler& mErrors;
};
