/*
 * Pushes a body against the world's gravity for one step: mass 2, amount 1 and gravity (0, -10, 0)
 * give the force (0, 20, 0). Without step info nothing happens.
 */
#include "physics/havok/ZKHavokAntiGravityEntityAction.h"

#include "physkit/hkStepInfo.h"
#include "physkit/hkpRigidBody.h"
#include "physkit/hkpWorld.h"

void ZKHavokAntiGravityEntityAction::applyAction(hkpEntity& entity)
{
    auto* const body = dynamic_cast<hkpRigidBody*>(&entity);
    if (mpStep == nullptr || body == nullptr)
    {
        return;
    }
    body->setDeactivator(hkpRigidBodyDeactivator::DEACTIVATOR_NEVER);
    float const f = -body->getMass() * mAmount;
    hkVector4 const& g = mWorld.getGravity();
    // Wakes a body that already sleeps, so that the force can move it.
    body->activate();
    body->applyForce(mpStep->m_deltaTime, {g.x * f, g.y * f, g.z * f, 0.0f});
}
