/*
 * Builds an actor updater from an entity's components and its description, or reports and returns
 * null when it can't.
 */
#include "game/entity/controller/QXActorUpdaterFactory.h"

#include "animation/IZKBehaviorComponent.h"
#include "core/math/IZKErrorHandler.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/string/ZKString.h"
#include "entity/IZKEntity.h"
#include "game/entity/controller/QXActorUpdater.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

IZKController* QXActorUpdaterFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                       ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity* const target = entity.operator->();
    auto const* behaviour =
        target != nullptr
            ? target->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken)
            : nullptr;
    // The entity stores a counted pointer, so both the stored entry and what it holds can be null.
    // A null description leaves here too, because it is dereferenced below.
    if (behaviour == nullptr || !*behaviour || !description)
    {
        ZKString text;
        text.printf("Actor updater: entity \"%s\" has no \"BehaviorComponent\"; it gets no updater.",
                    target != nullptr ? target->getName().getStr().c_str() : "(gone)");
        mErrors.report(text.c_str());
        return nullptr;
    }
    // Created only after the checks, so the early return leaves no sub-controllers to destroy. The
    // updater takes the list over and destroys it.
    QXSubControllers::List subControllers = QXSubControllers::create(mFactories, handler, entity, *description);
    // The physics-disabled flag goes in as a pointer, not a value, so later changes reach the
    // updater.
    return new (QXSubControllers::kAllocBucketUpdaters) QXActorUpdater(
        handler, mGUIDGenerator.generateID(), entity, *behaviour, ZKURefCountedPtr<IZKPhysicsComponent>(IZKPhysicsComponent::of(*target)),
        target->getCheckedPointer<bool>(kPhysicsDisabledToken), std::move(subControllers), mTimekeeper);
}
