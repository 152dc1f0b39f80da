/*
 * Splits steering over two calls: update turns the error toward the target into a turn rate and
 * adds the turn to a pending angle, and modify applies that angle to the output and empties it.
 * The rate, the previous error and the error sum live on between updates, so each controller step
 * builds on the one before. Activation must come first, since it marks the previous error as
 * unknown and clears the rate and the angle.
 */
#include "animation/nodes/ZKLocomotionModifier.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKLocomotionSteering.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"

#include <cmath>

void ZKLocomotionModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_angle = 0.0f;
    m_degreesPerSecond = 0.0f;
    m_prevErr = ZKCommonUtils::kNoPreviousError;
    // Only z is written, because x of the same vector holds the forced turning direction.
    m_axisOfRotation.z = 1.0f;
}

void ZKLocomotionModifier::deactivate(hkbContext const& context)
{
    static_cast<void>(context);
    m_axisOfRotation.z = -1.0f;
}

bool ZKLocomotionModifier::isValid(char const*& errorString) const
{
    errorString = nullptr;
    // Stricter than the test in modify: bone 0 and equal indices are refused here, although modify
    // would twist with them.
    if (m_startBoneIndex <= 0)
        errorString = "You need to set the start bone index, e.g., to Spine 1";
    else if (m_endBoneIndex <= 0)
        errorString = "You need to set the end bone index, e.g., to Neck 1";
    else if (m_startBoneIndex >= m_endBoneIndex)
        errorString = "You need to flip the start and end bone indices";
    return errorString == nullptr;
}

// Returns the new rate in degrees per second and updates prevErr and cumI for the next call. With
// the default gains, rate 0, a first error of 90 and dt 0.1, the derivative is 0 and the integral
// is off, so the change is 90 * 0.1 = 9 and the result is 9.
hkReal ZKLocomotionModifier::calculateRateOfTurnUsingPIDController(hkReal error, hkReal dt, hkReal rate,
                                                                   hkReal& prevErr, hkReal& cumI) const
{
    // Keeps the two divisions by dt below from dividing by zero on an empty timestep.
    dt = std::max(dt, ZKCommonUtils::kMinDt);
    // On the first step the error counts as unchanged, which avoids a derivative kick from the
    // marker value.
    if (prevErr == ZKCommonUtils::kNoPreviousError)
        prevErr = error;
    hkReal const derivative = m_kD * (error - prevErr) / dt;
    prevErr = error;
    hkReal integral = 0.0f;
    // Outside the window the sum is dropped, so a long, large error cannot build up an integral
    // that overshoots near the target.
    if (std::fabs(error) > m_integrationWindow)
        cumI = 0.0f;
    else
    {
        cumI += error * dt;
        integral = m_kI * cumI;
    }
    hkReal change = integral + derivative + (m_kP * error - rate) * dt - rate * dt;
    // Limits the acceleration: with a limit of 360 and dt 0.1, a change of 54 (540 per second) is
    // cut to 36.
    if (std::fabs(change / dt) > m_maxDeltaDegreesPerSecond)
        change = (change >= 0.0f ? 1.0f : -1.0f) * m_maxDeltaDegreesPerSecond * dt;
    return ZKNodeMath::clamp(rate + change, -m_maxDegreesPerSecond, m_maxDegreesPerSecond);
}

void ZKLocomotionModifier::update(hkbContext const& context, hkReal timestep)
{
    // Only exactly 1 or -1 forces a side; a value such as 0.5 counts as no forcing.
    hkReal const forced = m_axisOfRotation.x == 1.0f ? 1.0f : (m_axisOfRotation.x == -1.0f ? -1.0f : 0.0f);
    if (context.m_character &&
        ZKLocomotionSteering::calculateTurnError(context, context.m_character->getWorldFromModel(),
                                                 m_targetPointWS, forced, m_degreesFromTarget))
        m_degreesPerSecond = calculateRateOfTurnUsingPIDController(m_degreesFromTarget, timestep,
                                                                   m_degreesPerSecond, m_prevErr, m_cumI);
    // Runs even when no error could be computed, so the turn goes on at the last rate. Adding up
    // lets several updates before one modify count in full.
    m_angle += ZKNodeMath::kDegToRad * m_degreesPerSecond * timestep;
    m_bankVariable = m_maxDegreesPerSecond != 0.0f ? -m_degreesPerSecond / m_maxDegreesPerSecond : 0.0f;
}

void ZKLocomotionModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // The default indices of -1 skip the twist, but the turn below still takes place.
    if (m_startBoneIndex >= 0 && m_endBoneIndex >= 0 && m_endBoneIndex >= m_startBoneIndex)
        ZKCommonUtils::applyTwist(context, output, m_startBoneIndex, m_endBoneIndex,
                                  m_twistAngleRatio * m_degreesPerSecond, {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    ZKLocomotionSteering::doRotate(context, output, m_angle);
    // The pending turn has been used; keeping it would apply it again in the next modify.
    m_angle = 0.0f;
}

ZKLocomotionModifier* ZKLocomotionModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKLocomotionModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKLocomotionModifierClass);
    return copy;
}
