/*
 * Builds a bounce controller from a description after checking the entity's stored flag. The
 * shared enabler is passed on without being consulted here, so a controller is made even while it
 * is off and then waits for its trigger.
 */
#include "entity/controller/ZKABounceControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKABounceController.h"
#include "property/keys/ZKPropKeys.h"

ZKABounceControllerFactory::ZKABounceControllerFactory(IZKUTimekeeper const& timekeeper,
                                                       IZKUGUIDGenerator& guidGenerator,
                                                       ZKEnabler const& enabler)
    : mTimekeeper(timekeeper), mGUIDGenerator(guidGenerator), mMade(guidGenerator.generateID(), false),
      mEnabler(enabler)
{
}

IZKController* ZKABounceControllerFactory::createController(IZKUMessageHandler& handler,
                                                            ZKEntityHandle& entity,
                                                            ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKEntity* const target = entity.operator->();
    if (target == nullptr || !description)
    {
        return nullptr;
    }
    bool& made = mMade.getStoredValue(*target);
    // Read only after the entity and description have passed, so a call without a description does
    // not use up the entity's one controller.
    if (made)
    {
        return nullptr;
    }
    made = true;
    // Missing keys fall back one by one, so a description may override just the scale time.
    return new (kAllocBucketGeneral) ZKABounceController(
        handler, mGUIDGenerator.generateID(), mTimekeeper, mEnabler, entity,
        description->getFloat(kScaleTimeToken, 1.5f), description->getFloat(kNumOscillationsToken, 5.0f),
        description->getFloat(kBouncyFactorToken, 5.0f));
}
