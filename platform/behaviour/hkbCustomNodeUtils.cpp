/*
 * Adds up how fast a ragdoll's bodies move and turn, as one figure for its overall motion.
 */
#include "behaviour/hkbCustomNodeUtils.h"

#include "physkit/hkaRagdollInstance.h"
#include "physkit/hkpRigidBody.h"

#include <cmath>

hkReal hkbCustomNodeUtils::getRagdollRigidBodySpeedSum(hkaRagdollInstance const* ragdoll)
{
    if (!ragdoll)
        return 0.0f;
    hkReal sum = 0.0f;
    for (hkpRigidBody const* body : ragdoll->getRigidBodyArray())
    {
        if (!body)
            continue;
        hkVector4 const v = body->getLinearVelocity();
        hkVector4 const w = body->getAngularVelocity();
        // Lengths are added, so opposite motions do not cancel. Linear (3, 4, 0) and angular (0,
        // 0, 2) add 5 + 2 = 7.
        sum += std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z) + std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
    }
    return sum;
}
