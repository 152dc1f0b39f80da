/*
 * Answers a radial force message by pushing rigid bodies away from a point. processMessage unpacks
 * and checks the property map, then hands plain values to applyRadialForceAtTransform, which finds
 * overlapping bodies with a temporary sphere query and gives each an impulse scaled by distance.
 * The subscription lasts from constructor to destructor, so the message handler must outlive this
 * object.
 */
#include "physics/havok/ZKHavokRadialForceApplier.h"

#include "core/math/IZKErrorHandler.h"
#include "core/math/FloatEqual.h"
#include "core/math/ZKUTransform.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKAMsg.h"
#include "physics/havok/ZKHavokUtil.h"
#include "physkit/hkpAllCdBodyPairCollector.h"
#include "physkit/hkpCollidable.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpSphereShape.h"
#include "physkit/hkpWorld.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/keys/eZKCollisionLayer.h"
#include "property/value/IZKPropertyMap.h"
#include "property/value/ZKPropertyMapMessage.h"

#include <algorithm>
#include <cmath>

ZKHavokRadialForceApplier::ZKHavokRadialForceApplier(hkpWorld& world, IZKUMessageHandler& bus,
                                                     IZKErrorHandler& errors)
    : ZKUListener(bus), mWorld(world), mErrors(errors)
{
    bus.subscribeToMessage(ZKAMsg::ApplyRadialForceAtTransform, this);
}

ZKHavokRadialForceApplier::~ZKHavokRadialForceApplier()
{
    getMessageHandler().unsubscribeToMessage(ZKAMsg::ApplyRadialForceAtTransform, this);
}

void ZKHavokRadialForceApplier::processMessage(ZKUMessage const& message)
{
    auto const* const mapMessage = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    IZKPropertyMap const* const map = mapMessage != nullptr ? mapMessage->getVal().get() : nullptr;
    ZKUTransform const* const transform =
        map != nullptr ? map->getCheckedPointer<ZKUTransform>(kTransformToken) : nullptr;
    float const* const radius = map != nullptr ? map->getCheckedPointer<float>(kRadiusToken) : nullptr;
    // A message of another type or without a map leaves both pointers null, so this one test
    // covers those cases too and map can be used freely below.
    if (transform == nullptr || radius == nullptr)
    {
        mErrors.report("\"ApplyRadialForceAtTransform\" without a \"Transform\" and a \"Radius\" is ignored.");
        return;
    }
    float const multiplierByDefault = kDefaultForceMultiplier;
    float const maxByDefault = kDefaultMaxForce;
    float const multiplier = map->getFloat(kForceMultiplierToken, multiplierByDefault);
    float const maxForce = map->getFloat(kMaxForceToken, maxByDefault);
    ZKUVector3 const centre = transform->getTranslation();
    // Values that are not finite would otherwise end up in the kit's query shape or in a body's
    // impulse.
    if (!std::isfinite(*radius) || !std::isfinite(multiplier) || !std::isfinite(maxForce) ||
        !std::isfinite(centre.x) || !std::isfinite(centre.y) || !std::isfinite(centre.z))
    {
        mErrors.report("\"ApplyRadialForceAtTransform\" with a value that is not finite is ignored.");
        return;
    }
    applyRadialForceAtTransform(*transform, *radius, maxForce, multiplier);
}

void ZKHavokRadialForceApplier::applyRadialForceAtTransform(ZKUTransform const& transform, float radius,
                                                            float maxForce, float multiplier)
{
    // The negated comparison turns away NaN along with zero and negative radii, which matters for
    // direct callers that skip processMessage.
    if (!(radius > 0.0f))
    {
        return;
    }
    hkpSphereShape* const sphere = new hkpSphereShape(radius);
    hkTransform at;
    // Only the translation is copied, since a sphere is the same in every orientation.
    at.setTranslation(ZKHavokUtil::toKit(transform.getTranslation()));
    hkpCollidable query(sphere, &at);
    query.setCollisionFilterInfo(static_cast<hkUint32>(kCollisionLayerAll));
    hkpAllCdBodyPairCollector collector;
    mWorld.getPenetrations(&query, *mWorld.getCollisionInput(), collector);
    // The query uses the shape through the collidable, so the reference from its creation is
    // dropped only after the query.
    sphere->removeReference();
    hkVector4 const& o = at.getTranslation();
    for (int i = 0; i < collector.getNumHits(); ++i)
    {
        auto* const body = dynamic_cast<hkpRigidBody*>(collector.getHit(i).m_rootCollidableB->getOwner());
        if (body == nullptr)
        {
            continue;
        }
        hkVector4 const& p = body->getPosition();
        hkVector4 const d{p.x - o.x, p.y - o.y, p.z - o.z, 0.0f};
        float const distance = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
        // Dividing by distance makes d a unit direction. With radius 10, full 100 and d (3, 4, 0),
        // distance is 5 and scale is 100 * 0.5 / 5 = 10, so the impulse is (30, 40, 0), of length
        // 50. Distances below kEpsilon skip the division.
        float const full = maxForce * multiplier;
        // A body whose centre lies beyond the radius, though its shape reaches in, gets nothing.
        float const scale = distance < kEpsilon ? 0.0f : full * std::max(0.0f, 1.0f - distance / radius) / distance;
        hkVector4 const impulse = distance < kEpsilon ? hkVector4{full, 0.0f, 0.0f, 0.0f}
                                                      : hkVector4{d.x * scale, d.y * scale, d.z * scale, 0.0f};
        // Wakes a sleeping body before its velocity changes; a body beyond the radius is woken
        // too, though its impulse is zero.
        body->activate();
        body->applyLinearImpulse(impulse);
    }
}
