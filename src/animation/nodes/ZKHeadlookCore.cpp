/*
 * Turns the head toward a world-space target by twisting the neck chain, with pan and tilt handled
 * as separate angles. updateWithQueue stores the timestep and tracks discomfort from the pan
 * angle; modify then uses that timestep, so the update belongs before it in a frame. Within
 * modify, calculateTurn measures the errors and gets turn rates from the controller, the rates are
 * integrated and limited, and the twists are applied. The resulting look direction is kept as the
 * starting point for the next frame's error.
 */
#include "animation/nodes/ZKHeadlookCore.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKLocomotionUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animkit/hkaSkeleton.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <cmath>

void ZKHeadlookCore::activate(hkbContext const& context)
{
    static_cast<void>(context);
    m_anglePan = 0.0f;
    // A small non-zero step, in case modify runs before the first update has stored a real one.
    m_dt = 0.01f;
    m_degreesPerSecondPan = 0.0f;
    checkBoneIndices();
    // Forgets the look direction of an earlier activation, so calculateTurn starts again from the
    // character's pose.
    m_actualAfterTwistMSValid = false;
}

bool ZKHeadlookCore::isValid(char const*& errorString) const
{
    errorString = nullptr;
    // Bone 0 is refused along with the unset value -1; modify applies the same lower bound.
    if (m_startBoneIndex <= 0)
        errorString = "You need to set the start bone index, e.g., to Neck 1";
    else if (m_endBoneIndex <= 0)
        errorString = "You need to set the end bone index, e.g., to Head";
    else if (m_headBoneIndex <= 0)
        errorString = "You need to set the head bone index, e.g., to Head";
    return errorString == nullptr;
}

hkVector4 ZKHeadlookCore::makeYZVectorFromY(hkReal y)
{
    if (y * y > 0.999f)
        return {0.0f, 1.0f, 0.0f, 0.0f};
    // Gives a unit vector with height y and a forward z: 0.6 becomes (0, 0.6, 0.8). The early
    // return also keeps the square root from getting a negative argument.
    return ZKNodeMath::normalized({0.0f, y, std::sqrt(1.0f - y * y), 0.0f});
}

// Returns 0, 1 or 2 for x, y or z, by magnitude; on a tie the earlier axis wins. modify hands it
// to the tilt twist.
int ZKHeadlookCore::majorAxis() const
{
    hkReal const m[3] = {std::fabs(m_tiltAxisMS.x), std::fabs(m_tiltAxisMS.y), std::fabs(m_tiltAxisMS.z)};
    int best = 0;
    for (int i = 1; i < 3; ++i)
        if (m[i] > m[best])
            best = i;
    return best;
}

void ZKHeadlookCore::checkBoneIndices()
{
    // The fallbacks are written into the members themselves, so later code reads resolved indices.
    // The tilt chain defaults to the pan chain.
    if (m_headBoneIndex == -1)
        m_headBoneIndex = m_endBoneIndex;
    if (m_startBoneTiltIndex == -1)
        m_startBoneTiltIndex = m_startBoneIndex;
    if (m_endBoneTiltIndex == -1)
        m_endBoneTiltIndex = m_endBoneIndex;
}

void ZKHeadlookCore::clampToPanLimit()
{
    if (m_anglePan <= m_maxPanDegrees && m_anglePan >= -m_maxPanDegrees)
        return;
    m_anglePan = ZKNodeMath::clamp(m_anglePan, -m_maxPanDegrees, m_maxPanDegrees);
    // At the limit the accumulated error and the rate are dropped; otherwise they would keep
    // pushing against the stop and delay the turn back.
    m_cumIPan = 0.0f;
    m_degreesPerSecondPan = 0.0f;
}

bool ZKHeadlookCore::calculateDiscomfort(hkReal dt)
{
    m_discomfortThreshold = kDiscomfortThreshold;
    hkReal const pan = std::fabs(m_anglePan);
    // The rates are in discomfort per second: with the default times of 4 and 1 seconds, low is 25
    // and high is 100.
    hkReal const low = kDiscomfortThreshold / m_timeBeforeShiftLowDiscomfort;
    hkReal const high = kDiscomfortThreshold / m_timeBeforeShiftHighDiscomfort;
    hkReal change = 0.0f;
    if (pan < m_maxPanComfortableDegrees)
        change = -low * dt;
    else if (pan > m_maxPanDegrees)
        change = high * dt;
    else
    {
        hkReal const span = m_maxPanDegrees - m_maxPanComfortableDegrees;
        // With the defaults, a pan of 130 lies halfway between 90 and 170, so discomfort grows by
        // 62.5 a second and passes 100 after about 1.6 seconds. Equal limits leave no span and
        // take the high rate.
        hkReal const fraction = span > 0.0f ? (pan - m_maxPanComfortableDegrees) / span : 1.0f;
        change = dt * (low + (high - low) * fraction);
    }
    // Zero times give infinite rates; a non-finite change is no change.
    if (std::isfinite(change))
        m_discomfort = std::max(0.0f, m_discomfort + change);
    return m_discomfort > m_discomfortThreshold;
}

void ZKHeadlookCore::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    m_dt = timestep;
    m_elapsedTimeSinceShift += timestep;
    // The order of the tests matters, because calculateDiscomfort changes m_discomfort. It is
    // skipped during the hold after a shift, yet runs even when no event is set or shifting is
    // disabled.
    if (m_elapsedTimeSinceShift > kShiftHoldSeconds && calculateDiscomfort(timestep) &&
        m_eventWhenUncomfortable != -1 && m_enableShiftOnDiscomfort)
    {
        queue.enqueue(m_eventWhenUncomfortable);
        m_discomfort = 0.0f;
        m_elapsedTimeSinceShift = 0.0f;
    }
}

bool ZKHeadlookCore::validateDesiredMS(hkVector4& desired, hkVector4 const& current,
                                       hkVector4 const& reference, bool& behind) const
{
    hkVector4 const& axis = m_panAxisMS;
    // The two directions at the pan limit, on either side of where the animation looks. A desired
    // direction between the reference and one of them is accepted; otherwise it is replaced by one
    // of the two.
    hkVector4 const plus = ZKNodeMath::rotated(reference, axis, m_maxPanDegrees / ZKNodeMath::kRadToDeg);
    hkVector4 const minus = ZKNodeMath::rotated(reference, axis, -m_maxPanDegrees / ZKNodeMath::kRadToDeg);
    auto const sign = [&](hkVector4 const& v) { return ZKLocomotionUtils::doSign(v, desired, axis); };
    bool const accepted =
        (sign(plus) <= 0.0f && sign(reference) >= 0.0f) || (sign(reference) <= 0.0f && sign(minus) >= 0.0f);
    hkVector4 const back{0.0f, 0.0f, -1.0f, 0.0f};
    if (!accepted)
    {
        hkVector4 const n = ZKNodeMath::normalized(ZKNodeMath::horizontal(desired));
        bool const towardPlus = ZKLocomotionUtils::doSign(plus, n, axis) >= 0.0f &&
                                ZKLocomotionUtils::doSign(back, n, axis) <= 0.0f;
        desired = towardPlus ? plus : minus;
    }
    // These signs tell whether straight back lies between the current and the desired direction,
    // in which case the shorter turn would lead across the back.
    hkReal const t1 = ZKLocomotionUtils::doSign(current, desired, axis);
    hkReal const t2 = ZKLocomotionUtils::doSign(current, back, axis);
    hkReal const t3 = ZKLocomotionUtils::doSign(desired, back, axis);
    behind = t1 * t2 >= 0.0f && t2 * t3 <= 0.0f;
    return accepted;
}

void ZKHeadlookCore::calculateTurn(hkbContext const& context, hkbGeneratorOutput const& output, hkReal dt)
{
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    hkQsTransform const head =
        ZKCommonUtils::boneModelSpace(*skeleton, output.getPoseLocal(), m_headBoneIndex);
    hkVector4 const look = ZKNodeMath::normalized(m_lookAtVectorLS);
    hkVector4 const animLook = head.m_rotation.rotate(look);
    // With head-look off, the animation's own direction becomes the goal, so the head eases back
    // to it instead of snapping.
    hkVector4 desired = animLook;
    if (m_enableHeadlook)
    {
        hkVector4 targetMS;
        // The target goes from world to model to head space, where its normalised position is the
        // direction from the head. Rotating that without translation brings the direction back to
        // model space.
        output.getWorldFromModel().setTransformedInversePos(targetMS, m_targetPointWS);
        hkVector4 targetHS;
        head.setTransformedInversePos(targetHS, targetMS);
        desired = head.m_rotation.rotate(ZKNodeMath::normalized(targetHS));
    }
    desired.w = 0.0f;
    // Saved before the direction is flattened and perhaps replaced by a pan limit, so tilt still
    // follows the target's real height.
    hkReal const desiredY = desired.y;
    hkVector4 const reference = ZKNodeMath::normalized(ZKNodeMath::horizontal(animLook));
    hkVector4 des = ZKNodeMath::normalized(ZKNodeMath::horizontal(desired));
    hkVector4 const current = ZKNodeMath::rotated({0.0f, 0.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                                                  m_anglePan / ZKNodeMath::kRadToDeg);
    bool behind = false;
    validateDesiredMS(des, current, reference, behind);
    hkVector4 const tiltDesired = makeYZVectorFromY(desiredY);

    // The error is measured from where the head ended up last frame, not from the incoming
    // animation. Without such a record, the character's pose is used, or else the animation.
    hkVector4 actual = m_actualAfterTwistMS;
    if (!m_actualAfterTwistMSValid)
        actual = context.m_character->getPoseLocal()
                     ? ZKCommonUtils::boneModelSpace(*skeleton, context.m_character->getPoseLocal(),
                                                     m_headBoneIndex)
                           .m_rotation.rotate(look)
                     : animLook;
    hkVector4 const cur = ZKNodeMath::normalized(ZKNodeMath::horizontal(actual));
    des = ZKNodeMath::normalized(ZKNodeMath::horizontal(des));
    hkReal const theta = ZKNodeMath::safeAcos(ZKNodeMath::dot(des, cur));
    hkReal const side = ZKNodeMath::cross(cur, des).y > 0.0f ? 1.0f : -1.0f;
    // For a target across the back, the sign comes from the target's side, so the turn goes round
    // through the front: a theta of 60 degrees gives 120 or -120.
    if (behind)
        m_degreesFromTargetPan =
            ZKNodeMath::kRadToDeg * (des.x > 0.0f ? ZKNodeMath::kPi - theta : theta - ZKNodeMath::kPi);
    else
        m_degreesFromTargetPan = ZKNodeMath::kRadToDeg * side * theta;
    m_degreesPerSecondPan = ZKCommonUtils::calculateRateOfTurnUsingPIDController(
        m_degreesFromTargetPan, dt, m_degreesPerSecondPan, m_prevErrPan, m_cumIPan, m_kP, m_kD, m_kI,
        m_integrationWindow, m_maxDeltaDegreesPerSecond, m_maxDegreesPerSecond);

    // Tilt compares heights alone. From height 0 to height 0.6 the vectors are (0, 0, 1) and (0,
    // 0.6, 0.8); their cross product has x = -0.6, so the error is about -36.9 degrees.
    hkVector4 const curTilt = makeYZVectorFromY(ZKNodeMath::normalized(actual).y);
    hkReal const thetaTilt = ZKNodeMath::safeAcos(ZKNodeMath::dot(curTilt, tiltDesired));
    hkReal const sideTilt = ZKNodeMath::cross(curTilt, tiltDesired).x < 0.0f ? -1.0f : 1.0f;
    m_degreesFromTargetTilt = ZKNodeMath::kRadToDeg * sideTilt * thetaTilt;
    m_degreesPerSecondTilt = ZKCommonUtils::calculateRateOfTurnUsingPIDController(
        m_degreesFromTargetTilt, dt, m_degreesPerSecondTilt, m_prevErrTilt, m_cumITilt, m_kP, m_kD, m_kI,
        m_integrationWindow, m_maxDeltaDegreesPerSecond, m_maxDegreesPerSecond);
}

void ZKHeadlookCore::updateActualAfterTwistMS(hkbContext const& context, hkbGeneratorOutput const& output)
{
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    // Has to follow both twists, since it reads the finished pose. The vector is stored as it
    // comes, and calculateTurn normalises it.
    m_actualAfterTwistMS = ZKCommonUtils::boneModelSpace(*skeleton, output.getPoseLocal(), m_headBoneIndex)
                               .m_rotation.rotate(m_lookAtVectorLS);
    m_actualAfterTwistMSValid = true;
}

void ZKHeadlookCore::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // Must precede calculateTurn, which uses the gains. The default kD of 0.15 is below 1, so
    // unchanged defaults are replaced too.
    if (m_kD < 1.0f)
        replaceWeakGains();
    hkaSkeleton const* skeleton = ZKCommonUtils::getSkeleton(context);
    // A missing skeleton counts as zero bones, which fails the range check below before
    // calculateTurn would dereference it.
    int const bones = skeleton ? skeleton->m_numBones : 0;
    bool const indicesUsable = m_endBoneIndex > 0 && m_startBoneIndex > 0 && m_headBoneIndex > 0 &&
                               m_endBoneIndex < bones && m_headBoneIndex < bones &&
                               m_endBoneTiltIndex < bones && output.getNumPoseLocal() >= bones;
    if (indicesUsable && m_poseValid)
    {
        // calculateTurn overwrites both rates, and smoothAngle needs the old and the new one.
        hkReal const oldTilt = m_degreesPerSecondTilt;
        hkReal const oldPan = m_degreesPerSecondPan;
        calculateTurn(context, output, m_dt);
        if (m_enableTilt)
        {
            ZKCommonUtils::smoothAngle(m_angleTilt, oldTilt, m_degreesPerSecondTilt, m_dt, 1.0f, 1.0f);
            clampToTiltLimit();
            ZKCommonUtils::applyTwist(context, output, m_startBoneIndex, m_endBoneTiltIndex, m_angleTilt,
                                      m_tiltAxisMS, majorAxis());
        }
        ZKCommonUtils::smoothAngle(m_anglePan, oldPan, m_degreesPerSecondPan, m_dt, 1.0f, 1.0f);
        clampToPanLimit();
        ZKCommonUtils::applyTwist(context, output, m_startBoneIndex, m_endBoneIndex, m_anglePan, m_panAxisMS,
                                  -1);
        updateActualAfterTwistMS(context, output);
        updateOutputVariables();
    }
    // Set even when nothing was turned, so the first call passes the pose through and turning
    // starts with the second.
    m_poseValid = true;
}
