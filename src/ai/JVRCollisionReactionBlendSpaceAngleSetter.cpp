/*
 * Listens for one collision message type and tells the animal's graph whether the hit came from
 * the front half or the rear half. The constructor reads the variable's name and the type and
 * subscribes; processMessage filters the message, measures the angle between the animal's facing
 * and the other party, and reduces it to 1.0 or 0.0.
 */
#include "ai/JVRCollisionReactionBlendSpaceAngleSetter.h"

#include "ai/JVREntToDir2dRotDifferenceCalculator.h"
#include "animation/IZKBehaviorComponent.h"
#include "core/math/ZKUTransform.h"
#include "core/math/ZKUVector3.h"
#include "core/message/IZKUMessageHandler.h"
#include "core/message/ZKUMsgCollision.h"
#include "entity/IZKEntity.h"
#include "property/keys/ZKPropKeys.h"

#include <cmath>
#include <numbers>

JVRCollisionReactionBlendSpaceAngleSetter::JVRCollisionReactionBlendSpaceAngleSetter(
    IZKUMessageHandler& bus, unsigned int id, ZKEntityHandle const& entity,
    ZKURefCountedPtr<IZKPropertyMap> const& description)
    : ZKController(bus, id), mBus(bus), mEntity(entity),
      mVariable(description ? description->getStringToken(kVariableToSetToken, ZKStringToken()) : ZKStringToken()),
      mMessageType(description ? description->getPropertyConst<unsigned int>(kMessageTypeIdToken, 0u) : 0u)
{
    mBus.subscribeToMessage(mMessageType, &getListener());
}

JVRCollisionReactionBlendSpaceAngleSetter::~JVRCollisionReactionBlendSpaceAngleSetter()
{
    // Uses the same type and listener as the constructor's subscription, so mMessageType must not
    // change in between.
    mBus.unsubscribeToMessage(mMessageType, &getListener());
}

void JVRCollisionReactionBlendSpaceAngleSetter::processMessage(ZKUMessage const& message)
{
    auto const* const collision = dynamic_cast<ZKUMsgCollision const*>(&message);
    IZKEntity* const animal = mEntity.operator->();
    if (collision == nullptr || animal == nullptr ||
        collision->getSecondParty().mEntity.getGUID() != mEntity.getGUID())
    {
        return;
    }
    ZKEntityHandle other = collision->getFirstParty().mEntity;
    IZKEntity const* const hitter = other.getConst();
    auto const* const graph =
        animal->getCheckedPointer<ZKURefCountedPtr<IZKBehaviorComponent>>(kBehaviorComponentToken);
    // The first party is known only by handle and may be gone by now; without it there is no
    // position to measure from, and the variable keeps its last value.
    if (hitter == nullptr || graph == nullptr || !*graph)
    {
        return;
    }
    // Points from the animal towards the other party; the opposite order would swap front and
    // rear.
    ZKUVector3 direction =
        hitter->getWorldTransform().getTranslation() - animal->getWorldTransform().getTranslation();
    direction.safeNormalize();
    float const angle = JVREntToDir2dRotDifferenceCalculator().calcAngleDifference(*animal, direction);
    // Maps the angle to 1 straight ahead and 0 straight behind, with left and right alike. A
    // quarter of pi gives 0.75 and sets 1.0; half of pi gives 0.5, which is not above the limit,
    // and sets 0.0.
    float const ahead = 1.0f - std::fabs(angle) / std::numbers::pi_v<float>;
    (*graph)->setVariableValue(mVariable, ahead > 0.5f ? 1.0f : 0.0f);
}
