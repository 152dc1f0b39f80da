/*
 * Listens for hits on one entity and passes on those that touch the right body fast enough. The
 * constructor subscribes, and processMessage then does the rest within the message call: it
 * filters, fills the shared hit map and runs the operator. That operator is not tested for null,
 * so the constructor must be given one.
 */
#include "game/entity/effect/QXCollisionTriggerController.h"

#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsg.h"
#include "entity/IZKEntity.h"
#include "game/app/registry/QXPropKeys.h"
#include "logic/IZKPropertyMapOperator.h"
#include "property/keys/ZKPropKeys.h"
#include "property/keys/ZKUPropKeys.h"
#include "property/value/ZKPropertyMapFactory.h"
#include "property/value/ZKPropertyMapMessage.h"

namespace
{
constexpr eAllocBucket kAllocBucketHit = static_cast<eAllocBucket>(13);
} // namespace

QXCollisionTriggerController::QXCollisionTriggerController(IZKUMessageHandler& bus, unsigned int id, unsigned int guid,
                                                           ZKURefCountedPtr<IZKPropertyMapOperator> op,
                                                           ZKStringToken const& triggerBody, float minSpeed)
    : ZKController(bus, id), mOperator(std::move(op)), mTriggerBody(triggerBody), mGUID(guid),
      mHitMap(ZKPropertyMapFactory().createPropertyMap(kAllocBucketHit)), mMinSpeedSqr(minSpeed * minSpeed)
{
    bus.subscribeToTargetedMessage(guid, ZKUMsg::TriggerHit, &getListener());
}

void QXCollisionTriggerController::processMessage(ZKUMessage const& message)
{
    auto const* const hit = dynamic_cast<ZKPropertyMapMessage const*>(&message);
    // A message of another class leaves the map null, and the test below drops it before the map
    // is read.
    ZKURefCountedPtr<IZKPropertyMap> const map = hit != nullptr ? hit->getVal() : nullptr;
    if (message.getTypeId() != ZKUMsg::TriggerHit || !map ||
        map->getStringToken(kRigidBodyNameToken, ZKStringToken()) != mTriggerBody)
    {
        return;
    }
    // Compared squared, which saves a root: with a minimum of 3 the limit is 9, so velocity (2, 2,
    // 0) gives 8 and is dropped, while (3, 0, 0) gives 9 and passes.
    float const speedSqr = map->getVector3(kVelocityToken, ZKUVector3()).lengthSqr();
    if (speedSqr < mMinSpeedSqr)
    {
        return;
    }
    // Either the property or the pointer it holds may be null. The operator still runs then, with
    // a null entity and GUID 0.
    IZKEntity* const* const other = map->getPropertyPointerConst<IZKEntity*>(kEntityToken);
    IZKEntity* const hitter = other != nullptr ? *other : nullptr;
    // The same map serves each hit. All four values are written every time, so none is left over
    // from the hit before.
    mHitMap->setProperty(kEntityToken, hitter, kAllocBucketHit);
    mHitMap->setProperty(kGUIDToken, hitter != nullptr ? hitter->getId() : 0u, kAllocBucketHit);
    mHitMap->setProperty(kTriggerGUIDToken, mGUID, kAllocBucketHit);
    mHitMap->setProperty(kVelocitySqrToken, speedSqr, kAllocBucketHit);
    mOperator->operate(*mHitMap);
}
