/*
 * Builds the three parts that a proximity action controller takes over: action, proximity search
 * and time-out. The action comes first because it is the one part that can be declined, and a
 * refusal then leaves nothing to free.
 */
#include "entity/controller/ZKProximityActionControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/controller/ZKControllerDescription.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "entity/controller/ZKProximityActionController.h"
#include "logic/rules/ZKTimeOutComparison.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

#include <limits>

IZKController*
ZKProximityActionControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                     ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKAction* const action = createAction(entity, description);
    if (action == nullptr)
    {
        return nullptr;
    }
    // The search is a controller with an id of its own, so each successful call uses two generated
    // ids.
    auto* const proximity = new (kAllocBucketGeneral) ZKEntityProximityController(
        handler, mGUIDGenerator.generateID(), entity, mCandidates,
        description->getFloat(kMaxDistanceToken, 1.0f),
        description->getFloat(kMinDistanceToken, std::numeric_limits<float>::min()));
    auto* const timeOut = new (kAllocBucketLoading)
        ZKTimeOutComparison(mTimekeeper, toMilliseconds(description->getFloat(kTimeoutToken, 0.0f)));
    return new (kAllocBucketLoading)
        ZKProximityActionController(handler, mGUIDGenerator.generateID(), proximity, action, timeOut,
                                    description->getBool(kInsideRadiusCheckToken, true));
}

IZKAction* ZKProximityActionControllerFactory::createAction(ZKEntityHandle& entity,
                                                            ZKURefCountedPtr<IZKPropertyMap> description)
{
    return ZKControllerDescription::createAction(mActions, entity, description,
                                                 "A proximity action controller", mErrors);
}

unsigned int ZKProximityActionControllerFactory::toMilliseconds(float seconds)
{
    // The cast is defined only for values a 32-bit unsigned can hold.
    float const ms = seconds * 1000.0f + 0.5f;
    // Negated so that NaN, which fails every ordered comparison, lands here too. A tiny negative
    // such as -0.0004 s becomes 0.1 and passes, but the cast still makes it 0.
    if (!(ms >= 0.0f))
    {
        return 0u;
    }
    // The bound is 2 to the power 32, which a float holds exactly; the largest 32-bit count, one
    // less, would round up to it.
    if (ms >= 4294967296.0f)
    {
        return std::numeric_limits<unsigned int>::max();
    }
    // The cast truncates, so the half added above does the rounding: 0.0126 s gives 12.6 + 0.5 =
    // 13.1, thus 13.
    return static_cast<unsigned int>(ms);
}
