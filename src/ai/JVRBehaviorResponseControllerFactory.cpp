/*
 * Builds a response controller from a description, with a newly generated id and up to three
 * operators looked up by key. A null description is accepted: the controller is still made, but
 * with three empty operators it does nothing with its messages.
 */
#include "ai/JVRBehaviorResponseControllerFactory.h"

#include "ai/JVRAllocBuckets.h"
#include "ai/JVRBehaviorResponseController.h"
#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
JVRBehaviorResponseController::Operator
JVRBehaviorResponseControllerFactoryOperator(IZKPropertyMap const* description, ZKPropertyKey const& key)
{
    // Null means no description or nothing usable under the key. It becomes an empty operator, so
    // each key is optional on its own.
    auto const* const stored =
        description != nullptr ? description->getCheckedPointer<JVRBehaviorResponseController::Operator>(key)
                               : nullptr;
    return stored != nullptr ? *stored : JVRBehaviorResponseController::Operator();
}
} // namespace

IZKController*
JVRBehaviorResponseControllerFactory::createController(IZKUMessageHandler& bus, ZKEntityHandle& entity,
                                                       ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKPropertyMap const* const map = description.get();
    return new (JVRAllocBuckets::kAI) JVRBehaviorResponseController(
        bus, mGUIDs.generateID(), entity,
        JVRBehaviorResponseControllerFactoryOperator(map, kActiveOperatorsToken),
        JVRBehaviorResponseControllerFactoryOperator(map, kInactiveOperatorsToken),
        JVRBehaviorResponseControllerFactoryOperator(map, kReadyOperatorsToken));
}
