/*
 * Turns a controller description into a drift controller, with a default for each value that is
 * not given. The inner controller is made first from the same description and then handed to the
 * new object, which owns it.
 */
#include "game/tools/QXFloatingBubbleControllerFactory.h"

#include "core/math/IZKUGUIDGenerator.h"
#include "core/memory/ZKMemoryOperators.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "game/tools/QXFloatingBubbleController.h"
#include "physics/IZKPhysicsComponent.h"
#include "property/keys/ZKPropKeys.h"
#include "property/value/IZKPropertyMap.h"

namespace
{
// Each default stands in by itself: a description that gives only a minimum of 2 still gets the
// maximum of 5.
constexpr float kBubbleMinimumBlockingTime = 1.0f;
constexpr float kBubbleMaximumBlockingTime = 5.0f;
constexpr float kBubbleForceMagnitude = 0.5f;
} // namespace

IZKController* QXFloatingBubbleControllerFactory::createController(IZKUMessageHandler& handler, ZKEntityHandle& entity,
                                                                   ZKURefCountedPtr<IZKPropertyMap> description)
{
    // Covers a null description as well as a missing key, so callers need no check of their own.
    auto const read = [&](ZKPropertyKey const& key, float fallback)
    { return description ? description->getPropertyConst<float>(key, fallback) : fallback; };
    ZKRandomTimeInterval const interval(mTime, read(kMinimumBlockingTimeToken, kBubbleMinimumBlockingTime),
                                        read(kMaximumBlockingTimeToken, kBubbleMaximumBlockingTime), false);
    IZKController* const inner = mInner.createController(handler, entity, description);
    IZKEntity const* const bubble = entity.getConst();
    // When the handle yields no entity the physics pointer is null; the controller is still made,
    // but its update() applies no impulse.
    ZKURefCountedPtr<IZKPhysicsComponent> const physics(bubble != nullptr ? IZKPhysicsComponent::of(*bubble)
                                                                           : nullptr);
    return new (kAllocBucketGeneral)
        QXFloatingBubbleController(handler, mGUIDs.generateID(), entity, physics, interval,
                                   read(kForceMagnitudeToken, kBubbleForceMagnitude), inner, mTime);
}
