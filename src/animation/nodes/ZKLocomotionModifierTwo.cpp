/*
 * Steers in modify rather than in update, because the turn error is measured from the transform of
 * the generated output; update merely stores the timestep that modify needs. Each modify goes from
 * error to turn rate, then twists the spine, turns the output and finally derives the turn radii
 * from the new rate. The rate and the controller's memory carry over from one frame to the next. A
 * reserved event switches on docking, which makes modify leave the output alone.
 */
#include "animation/nodes/ZKLocomotionModifierTwo.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKLocomotionSteering.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEvent.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <cmath>

void ZKLocomotionModifierTwo::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_angle = 0.0f;
    m_degreesPerSecond = 0.0f;
    m_prevErr = ZKCommonUtils::kNoPreviousError;
    m_isActiveLocal = true;
    // Starting limit until calculateTurn meets a clip speed high enough to replace it.
    m_maxDegreesPerSecondLimit = 360.0f;
    m_emergencyEventSent = false;
}

void ZKLocomotionModifierTwo::update(hkbContext const& context, hkReal timestep)
{
    static_cast<void>(context);
    m_dt = timestep;
}

void ZKLocomotionModifierTwo::handleEvent(hkbContext const& context, hkbEvent const& event)
{
    static_cast<void>(context);
    // An unassigned id of -1 never matches. The methods here only set the flag and do not clear
    // it, so modify takes its early exit for as long as it stays set.
    if (m_DynamicDockingReservedEvent1 != -1 && event.getId() == m_DynamicDockingReservedEvent1)
        m_dynamicDockingOn = true;
}

void ZKLocomotionModifierTwo::deactivate(hkbContext const& context)
{
    static_cast<void>(context);
    m_isActiveLocal = false;
}

bool ZKLocomotionModifierTwo::isValid(char const*& errorString) const
{
    errorString = nullptr;
    if (m_startBoneIndex <= 0)
        errorString = "You need to set the start bone index, e.g., to Spine 1";
    else if (m_endBoneIndex <= 0)
        errorString = "You need to set the end bone index, e.g., to Neck 1";
    else if (m_startBoneIndex >= m_endBoneIndex)
        errorString = "You need to flip the start and end bone indices";
    return errorString == nullptr;
}

void ZKLocomotionModifierTwo::calculateTurn(hkbContext const& context, hkbGeneratorOutput const& output)
{
    // Only the sign of the bias counts: 0.2 and 5 force the same side, and 0 leaves the choice
    // open.
    hkReal const forced = m_turnBias > 0.0f ? 1.0f : (m_turnBias < 0.0f ? -1.0f : 0.0f);
    // On failure the rate of the last frame stays, and modify goes on turning with it.
    if (!ZKLocomotionSteering::calculateTurnError(context, output.getWorldFromModel(), m_targetPointWS,
                                                  forced, m_degreesFromTarget))
        return;
    // A slower clip does not restore 360: after a speed of 90 the limit is 90, and a following
    // speed of 3 leaves it there.
    if (m_angularSpeed > kClipRateLimitAbove)
        m_maxDegreesPerSecondLimit = m_angularSpeed;
    m_degreesPerSecond = ZKCommonUtils::calculateRateOfTurnUsingPIDController(
        m_degreesFromTarget, m_dt, m_degreesPerSecond, m_prevErr, m_cumI, m_kP, m_kD, m_kI,
        m_integrationWindow, m_maxAngAccel, m_maxDegreesPerSecondLimit);
}

void ZKLocomotionModifierTwo::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    m_angle = 0.0f;
    // Rate and bank are zeroed so that no old turn is left over when steering resumes.
    if (m_dynamicDockingOn)
    {
        m_degreesPerSecond = 0.0f;
        m_prevErr = 0.0f;
        m_bankVariable = 0.0f;
        return;
    }
    calculateTurn(context, output);
    m_twistAngle = m_twistAngleRatio * m_degreesPerSecond;
    // Computed afresh from the stored timestep, not summed: 90 degrees per second over 0.1 s is 9
    // degrees, about 0.157 radians.
    m_angle = ZKNodeMath::kDegToRad * m_degreesPerSecond * m_dt;
    m_bankVariable =
        m_maxDegreesPerSecondLimit != 0.0f ? -m_degreesPerSecond / m_maxDegreesPerSecondLimit : 0.0f;
    if (m_startBoneIndex >= 0 && m_endBoneIndex >= 0 && m_endBoneIndex >= m_startBoneIndex)
        ZKCommonUtils::applyTwist(context, output, m_startBoneIndex, m_endBoneIndex, m_twistAngle,
                                  {0.0f, 1.0f, 0.0f, 0.0f}, -1);
    ZKLocomotionSteering::doRotate(context, output, m_angle);
    m_angle = 0.0f;
    // Comes after the turn, since it reads the rate that calculateTurn has just set and the
    // output's world transform.
    updateOutputVariables(context, output);
}

// Uses radius = speed / turn rate in radians: a speed of 2 at 90 degrees per second (1.571 rad/s)
// gives a radius of about 1.27.
void ZKLocomotionModifierTwo::updateOutputVariables(hkbContext const& context,
                                                    hkbGeneratorOutput const& output)
{
    hkReal const omega = ZKNodeMath::kDegToRad * m_degreesPerSecond;
    hkReal const scale = ZKCommonUtils::rootScale(context);
    hkReal speed = m_linearSpeed * scale;
    // Without a given linear speed, it is estimated from the distance between the character's
    // current position and the generated one.
    if (std::fabs(m_linearSpeed) < 0.00001f && context.m_character)
    {
        hkVector4 const moved = ZKNodeMath::sub(output.getWorldFromModel().m_translation,
                                                context.m_character->getWorldFromModel().m_translation);
        speed = ZKNodeMath::length(moved) / std::max(m_dt, ZKCommonUtils::kMinDt) * scale;
    }
    // A zero rate yields infinity or NaN here; the isfinite test below turns either into
    // kNoTurnRadius.
    hkReal const radius = std::fabs(speed / omega);
    m_currTurnRadius =
        std::fabs(m_angularSpeed) < kMinAngularSpeed || !std::isfinite(radius) ? kNoTurnRadius : radius;
    hkReal const maxRate = getMaxTurnRate();
    // Without a positive rate (zero gains) the last radius stands.
    if (maxRate > 0.0f && std::isfinite(speed / maxRate))
        m_minTurnRadius = speed / maxRate;
}

// Simulates one second of steering, ten steps of 0.1 s, at a constant error of 135 degrees and
// keeps the rate it reaches. Once positive, the result is reused, so later changes to the gains or
// clip speed have no effect until cacheMaxTurnRate stores a value that is not positive.
hkReal ZKLocomotionModifierTwo::getMaxTurnRate()
{
    if (m_maxDegreesPerSecondCalculated > 0.0f)
        return m_maxDegreesPerSecondCalculated;
    hkReal rate = m_maxDegreesPerSecondCalculated;
    // Starts equal to the error fed in, so the simulated error never changes between steps.
    hkReal prevErr = kMaxTurnError;
    hkReal cumI = 0.0f;
    for (int i = 0; i < kMaxTurnSteps; ++i)
        rate = ZKCommonUtils::calculateRateOfTurnUsingPIDController(
            kMaxTurnError, kMaxTurnStep, rate, prevErr, cumI, m_kP, m_kD, m_kI, m_integrationWindow,
            m_maxAngAccel, m_maxDegreesPerSecondLimit);
    // From here on the rate is in radians per second, so the clip speed is converted before the
    // two are compared.
    rate /= ZKNodeMath::kRadToDeg;
    if (m_angularSpeed > kClipRateLimitAbove)
        rate = std::min(rate, ZKNodeMath::kDegToRad * m_angularSpeed);
    m_maxDegreesPerSecondCalculated = rate;
    return rate;
}

ZKLocomotionModifierTwo* ZKLocomotionModifierTwo::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKLocomotionModifierTwo();
    ZKNodeReflection::copySettings(*this, *copy, ZKLocomotionModifierTwoClass);
    return copy;
}
