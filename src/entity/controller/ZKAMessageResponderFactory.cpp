/*
 * Validates the description for a message responder and then allocates one with a fresh id.
 */
#include "entity/controller/ZKAMessageResponderFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKAMessageResponder.h"
#include "entity/controller/ZKControllerDescription.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"

IZKController* ZKAMessageResponderFactory::createController(IZKUMessageHandler& handler,
                                                            ZKEntityHandle& entity,
                                                            ZKURefCountedPtr<IZKPropertyMap> description)
{
    // This comes first because the responder's constructor reads the description, and its message
    // handling calls the operator, without testing either. The entity is not checked: the
    // responder resolves its handle at each use.
    if (!ZKControllerDescription::hasOperator(description, kresponseListToken, "A message responder",
                                              mErrors))
    {
        return nullptr;
    }
    return new (kAllocBucketGeneral)
        ZKAMessageResponder(handler, mGUIDGenerator.generateID(), entity, description);
}
