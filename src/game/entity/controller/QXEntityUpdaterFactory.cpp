/*
 * Builds the sub-controllers first, because their number helps decide whether the entity gets an
 * updater at all, and then moves the list into the updater, which deletes them later.
 */
#include "game/entity/controller/QXEntityUpdaterFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/entity/controller/QXEntityUpdater.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"

IZKController* QXEntityUpdaterFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                        ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity* const target = entity.operator->();
    if (target == nullptr || !description)
    {
        return nullptr;
    }
    QXSubControllers::List subControllers = QXSubControllers::create(mFactories, handler, entity, *description);
    IZKPhysicsComponent* const physics = IZKPhysicsComponent::of(*target);
    // The list is empty whenever this returns, so no sub-controller is left without an owner. One
    // sub-controller is enough for an updater, even with physics null.
    if (subControllers.empty() && (physics == nullptr || !physics->requiresPhysicsSync()))
    {
        return nullptr;
    }
    return new (QXSubControllers::kAllocBucketUpdaters) QXEntityUpdater(
        handler, mGUIDGenerator.generateID(), entity, std::move(subControllers),
        target->getCheckedPointer<bool>(kPhysicsDisabledToken), target->getCheckedPointer<eMotionType>(kMotionTypeToken),
        ZKURefCountedPtr<IZKPhysicsComponent>(physics));
}
