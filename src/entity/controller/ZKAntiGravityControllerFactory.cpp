/*
 * Turns a description into a controller that refers to an action from a table sorted by amount.
 * createController reads the amount and asks actionFor, which returns a stored action when one
 * lies within the tolerance and otherwise has the physics side make one and stores it. Controllers
 * share these actions, so the factory must outlive the controllers it made.
 */
#include "entity/controller/ZKAntiGravityControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKAntiGravityController.h"
#include "physics/IZKPhysicsEntityAction.h"
#include "physics/IZKPhysicsEntityActionFactory.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <algorithm>
#include <cmath>

bool ZKAntiGravityControllerFactory::FloatKey::operator==(FloatKey const& other) const
{
    return std::fabs(value - other.value) <= 0.1f;
}

ZKAntiGravityControllerFactory::~ZKAntiGravityControllerFactory()
{
    for (Entry const& entry : mActions)
    {
        delete entry.second;
    }
}

IZKController* ZKAntiGravityControllerFactory::createController(IZKUMessageHandler& handler,
                                                                ZKEntityHandle& entity,
                                                                ZKURefCountedPtr<IZKPropertyMap> description)
{
    if (!description)
    {
        return nullptr;
    }
    IZKPhysicsEntityAction* const action =
        actionFor(description->getFloat(kAntiGravityAmountToken, 1.0f), *description);
    if (action == nullptr)
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral)
        ZKAntiGravityController(handler, mGUIDGenerator.generateID(), entity, *action);
}

IZKPhysicsEntityAction* ZKAntiGravityControllerFactory::actionFor(float amount,
                                                                  IZKPropertyMap const& description)
{
    FloatKey const key{amount};
    auto const found =
        std::lower_bound(mActions.begin(), mActions.end(), key,
                         [](Entry const& entry, FloatKey const& k) { return entry.first < k; });
    // With 1.0 stored, a request for 1.05 stops at that entry and reuses its action, so this
    // description is not consulted; a request for 1.2 passes it and gets an entry of its own.
    if (found != mActions.end() && found->first == key)
    {
        return found->second;
    }
    IZKPhysicsEntityAction* const action =
        mActionFactory.createEntityAction(IZKPhysicsEntityActionFactory::kAntiGravityAction, description);
    // A failure is not stored, so a later request for the same amount tries again.
    if (action != nullptr)
    {
        // Every entry before found is less than the amount and found itself greater, so inserting
        // there keeps the table sorted (the tolerance makes the order unfit for a full sort).
        mActions.emplace(found, key, action);
    }
    return action;
}
