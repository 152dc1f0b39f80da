/*
 * Computes how far a character must turn to face a target and applies such a turn to generated
 * motion. The target is taken into model space and measured from the ribcage point, its direction
 * is limited to a sector around forward, and the result is a signed angle in degrees. The turning
 * step takes radians instead, so a caller has to convert between the two. No state is kept between
 * calls.
 */
#include "animation/nodes/ZKLocomotionSteering.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <cmath>

bool ZKLocomotionSteering::validateDesiredMS(hkVector4 const& desired, hkVector4 const& reference,
                                             hkVector4 const& up, hkReal minDegrees, hkReal maxDegrees,
                                             hkVector4& out)
{
    hkVector4 const first = ZKNodeMath::rotated(reference, up, minDegrees / ZKNodeMath::kRadToDeg);
    hkVector4 const second = ZKNodeMath::rotated(reference, up, maxDegrees / ZKNodeMath::kRadToDeg);
    hkVector4 const flat = ZKNodeMath::normalized(ZKNodeMath::horizontal(desired));
    // One limit, the larger of the two magnitudes, is tested on both sides of reference; the small
    // slack lets a direction exactly on the boundary pass despite rounding.
    hkReal const limit = std::max(std::fabs(minDegrees), std::fabs(maxDegrees)) / ZKNodeMath::kRadToDeg;
    if (ZKNodeMath::safeAcos(ZKNodeMath::dot(flat, ZKNodeMath::normalized(reference))) <= limit + 1e-5f)
    {
        out = desired;
        return true;
    }
    hkVector4 const& boundary = ZKNodeMath::dot(second, flat) > ZKNodeMath::dot(first, flat) ? second : first;
    // The new value is complete before it is assigned, so out may be the same object as desired,
    // as in calculateTurnError.
    out = {boundary.x, desired.y, boundary.z, 0.0f};
    return false;
}

bool ZKLocomotionSteering::calculateTurnError(hkbContext const& context, hkQsTransform const& worldFromModel,
                                              hkVector4 const& targetWS, hkReal forcedSign,
                                              hkReal& errorDegrees)
{
    hkVector4 const forward{0.0f, 0.0f, 1.0f, 0.0f};
    hkVector4 const up{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 target;
    worldFromModel.setTransformedInversePos(target, targetWS);
    hkVector4 d = ZKNodeMath::horizontal(
        ZKNodeMath::sub(target, {0.0f, 0.0f, ZKCommonUtils::lengthFromPelvisToRibcage(context), 0.0f}));
    // A non-finite target (a bad variable) is no target.
    if (!(ZKNodeMath::length(d) >= kDeadZone) || !std::isfinite(ZKNodeMath::length(d)))
        return false;
    d = ZKNodeMath::normalized(d);
    validateDesiredMS(d, forward, up, -kSectorDegrees, kSectorDegrees, d);
    d = ZKNodeMath::normalized(ZKNodeMath::horizontal(d));
    hkReal const theta = ZKNodeMath::safeAcos(ZKNodeMath::dot(d, forward));
    // The y of this cross product equals d.x, so a target toward +x gives a positive error.
    hkReal const side = ZKNodeMath::cross(forward, d).y > 0.0f ? 1.0f : -1.0f;
    errorDegrees = ZKNodeMath::kRadToDeg * side * theta;
    // With theta 0.5 on the negative side the error is -28.65; a positive forcedSign makes it 57.3
    // * (6.28 - 0.5), about 331.2.
    if (forcedSign > 0.0f && errorDegrees < 0.0f)
        errorDegrees = ZKNodeMath::kRadToDeg * (kFullTurn - theta);
    else if (forcedSign < 0.0f && errorDegrees > 0.0f)
        errorDegrees = ZKNodeMath::kRadToDeg * (theta - kFullTurn);
    return true;
}

void ZKLocomotionSteering::doRotate(hkbContext const& context, hkbGeneratorOutput& output, hkReal angle)
{
    if (!context.m_character)
        return;
    hkQsTransform world = context.m_character->getWorldFromModel();
    hkQsTransform motion;
    // Expresses the output relative to the character, so the turn below pivots about the character
    // and swings this frame's translation too.
    motion.setMulInverseMul(world, output.getWorldFromModel());
    motion.m_rotation.normalize();
    hkQuaternion turn;
    turn.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, angle);
    hkQuaternion turned;
    turned.setMul(world.m_rotation, turn);
    turned.normalize();
    world.m_rotation = turned;
    hkQsTransform result;
    result.setMul(world, motion);
    output.getWorldFromModel().m_rotation = result.m_rotation;
    output.getWorldFromModel().m_translation = result.m_translation;
}
