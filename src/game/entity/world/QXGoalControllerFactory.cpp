/*
 * Turns a description into the settings of a goal controller. Everything required is checked
 * first, with null returned on failure, and the settings are then moved into a controller tied to
 * the entity's GUID.
 */
#include "game/entity/world/QXGoalControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/world/QXGoalController.h"
#include "game/entity/world/QXRequiredKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

IZKController* QXGoalControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                         ZKURefCountedPtr<IZKPropertyMap> description)
{
    static constexpr char const* kWhat = "A goal";
    // The operator is checked only when the plain keys are all there. Both checks must stay ahead
    // of the dereference below.
    if (!QXRequiredKeys::hasAll(description, kWhat, mErrors,
                                {&kFirstRigidBodyIdToken, &kSecondRigidBodyIdToken, &kMinimumBlockingTimeToken,
                                 &kGoalTagToken}) ||
        !ZKControllerDescription::hasOperator(description, kOperatorToken, kWhat, mErrors))
    {
        return nullptr;
    }
    IZKPropertyMap const& map = *description;
    // The values must follow the order of the fields in Settings. The two body names have the same
    // type, so swapping them would still compile and would reverse the direction in which a goal
    // counts.
    QXGoalController::Settings settings{
        map.getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(kOperatorToken, nullptr),
        map.getStringToken(kFirstRigidBodyIdToken), map.getStringToken(kSecondRigidBodyIdToken),
        map.getPropertyConst<ZKIdentifier>(kGoalTagToken, ZKIdentifier()), map.getFloat(kMinimumBlockingTimeToken)};
    // The entity's GUID serves twice in the controller: it selects whose trigger hits arrive, and
    // it goes to the operator with each goal.
    return new (static_cast<eAllocBucket>(13))
        QXGoalController(handler, mGUIDs.generateID(), entity.getGUID(), mTimekeeper, std::move(settings));
}
