/*
 * Assembles the controller of one ball from the values in its property map. The blocking timer,
 * proximity watch, impulses, lying timeout and up to two activators are built first and gathered
 * in one Parts value, which is then moved into the new controller. Missing number and flag keys
 * fall back to defaults, while a missing sound or operator key leaves its activator out. The
 * description must not be null, as it is dereferenced at once.
 */
#include "game/entity/world/QXSmartBallControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/math/ZKEntityHandle.h"
#include "core/math/ZKUTimekeeper.h"
#include "core/memory/ZKMemoryOperators.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "entity/controller/ZKEntityProximityController.h"
#include "game/app/registry/QXMessageTypes.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/entity/effect/QXEntityMessageResettableTimeoutComparison.h"
#include "game/entity/world/QXSmartBallController.h"
#include "logic/IZKPropertyMapOperator.h"
#include "logic/rules/ZKActivatorWithUpdater.h"
#include "logic/rules/ZKInvokePropertyMapOperatorUpdater.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/IZKPropertyMap.h"
#include "resource/timing/ZKTimedUpdateFactory.h"
#include "sound/ZKPlayEntitySoundUpdater.h"

#include <algorithm>
#include <limits>

IZKController* QXSmartBallControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                              ZKURefCountedPtr<IZKPropertyMap> description)
{
    IZKPropertyMap const& map = *description;
    // Negative times are raised to 0 here because converting a float of -1 or less to unsigned
    // below is undefined. The default of 0.5 becomes 500 for the timer.
    float const blocking = std::max(map.getFloat(kMinimumBlockingTimeToken, kDefaultBlockingTime), 0.0f);
    QXSmartBallController::Parts parts{};
    parts.blockingTimer =
        ZKTimedUpdateFactory(mTimekeeper).createConstant(static_cast<unsigned int>(blocking * 1000.0f));
    // For a float, min() is the smallest positive normal value and not the most negative one, so
    // the default range starts just above 0.
    parts.proximity = new (static_cast<eAllocBucket>(13)) ZKEntityProximityController(
        handler, mGUIDs.generateID(), entity, mCandidates,
        map.getFloat(kMaxDistanceToken, std::numeric_limits<float>::max()),
        map.getFloat(kMinDistanceToken, std::numeric_limits<float>::min()));
    parts.impulses = mImpulses.create(description);
    parts.lyingTimeout = new (static_cast<eAllocBucket>(13)) QXEntityMessageResettableTimeoutComparison(
        handler, mTimekeeper, map.getFloat(kTimeoutToken, kDefaultTimeout), entity, QXMessageTypes::ResetBall,
        ZKUMsg::ObjectPutDown, ZKUMsg::ObjectPickedUp);
    if (ZKPropertyKey const* const soundKey = map.getPropertyPointerConst<ZKPropertyKey>(kEntitySoundDataKeyToken))
    {
        parts.activators.push_back(new (static_cast<eAllocBucket>(49)) ZKActivatorWithUpdater(
            new (static_cast<eAllocBucket>(49)) ZKPlayEntitySoundUpdater(handler, entity.getGUID(), *soundKey)));
    }
    // Null when the handle resolves to no entity. The operator activator is then left out, since
    // both the lookup and the updater need the ball itself.
    IZKEntity* const ball = entity.operator->();
    ZKPropertyKey const* const operatorKey = map.getPropertyPointerConst<ZKPropertyKey>(kOperatorKeyToken);
    if (operatorKey != nullptr && ball != nullptr)
    {
        // The description holds only a key; the operator is a property of the ball, stored under
        // that key.
        auto op = ball->getPropertyConst<ZKURefCountedPtr<IZKPropertyMapOperator>>(*operatorKey, nullptr);
        parts.activators.push_back(new (static_cast<eAllocBucket>(49)) ZKActivatorWithUpdater(
            new (static_cast<eAllocBucket>(49)) ZKInvokePropertyMapOperatorUpdater(op, *ball)));
    }
    return new (static_cast<eAllocBucket>(4)) QXSmartBallController(
        handler, mGUIDs.generateID(), mRayCast, entity, std::move(parts), map.getBool(kAllowFlyingToken, false));
}
