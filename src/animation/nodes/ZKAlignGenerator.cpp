/*
 * Steers a turning blend toward a target one cycle at a time. Activation samples the blend if it
 * has no valid samples, then picks a first blend value; update counts the cycle's time and picks
 * again when it has run out. The direction check writes m_angleToTarget, which the equalizing step
 * reads, so it has to run first. Once m_done is set, update just repeats the event until activate
 * or startEcho resets the state.
 */
#include "animation/nodes/ZKAlignGenerator.h"

#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"

#include <cmath>

ZKAlignGenerator* ZKAlignGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKAlignGenerator();
    cloneInto(*copy, map, ZKAlignGeneratorClass);
    return copy;
}

void ZKAlignGenerator::generateSamples(hkbContext const& context)
{
    if (!initAnimationData(context) || m_samples.empty())
        return;
    // The last sample stands for the widest turn, so the order of m_samples matters. With forward
    // (0, 0, 1) and a last sample along (1, 0, 0) the dot product is 0 and the result 90 degrees.
    hkReal const c = ZKNodeMath::dot(ZKNodeMath::normalized(m_samples.back()), m_characterForwardMS);
    m_maxAngularDisplacement = ZKNodeMath::kRadToDeg * std::fabs(ZKNodeMath::safeAcos(c));
}

void ZKAlignGenerator::activate(hkbContext const& context)
{
    if (!m_useAnimationData || m_samples.empty())
        generateSamples(context);
    m_elapsedTime = 0.0f;
    m_done = sampleAndSetBestBlendWeight(context);
    m_eventSent = false;
    m_timeSinceEventSent = m_done ? kResendInterval : 0.0f;
}

bool ZKAlignGenerator::getDirectionMSAndCheckIfDone(hkbContext const& context, hkVector4& dirMS)
{
    hkReal distance = 0.0f;
    if (!context.m_character ||
        !ZKCommonUtils::dirAndDistToTargetFromRibcage(context, m_targetPointWS, dirMS, distance))
        return true;
    dirMS = ZKNodeMath::normalized(ZKNodeMath::horizontal(dirMS));
    hkReal const angle =
        ZKNodeMath::kRadToDeg * ZKNodeMath::safeAcos(ZKNodeMath::dot(dirMS, m_characterForwardMS));
    // The arc cosine has no sign, so the cross product supplies it: with forward +z, a target
    // straight toward +x gives a positive y and an angle of -90.
    m_angleToTarget = ZKNodeMath::cross(m_characterForwardMS, dirMS).y > 0.0f ? -angle : angle;
    return std::fabs(m_angleToTarget) < m_acceptableErr ||
           distance < kNearShare * ZKCommonUtils::lengthFromPelvisToRibcage(context);
}

void ZKAlignGenerator::equalizeTurnIfNeeded(hkVector4& dirMS) const
{
    // With a widest turn of 90 and a target at -120, the direction becomes 60 degrees toward +x,
    // which leaves about as much for the next cycle.
    if (!m_equalizeTurns || !(std::fabs(m_angleToTarget) > std::fabs(m_maxAngularDisplacement)))
        return;
    // angleToTarget is negative toward +x, where turns about up are positive: half the turn toward the
    // target.
    dirMS = ZKNodeMath::rotated(m_characterForwardMS, {0.0f, 1.0f, 0.0f, 0.0f},
                                -0.5f * m_angleToTarget / ZKNodeMath::kRadToDeg);
}

bool ZKAlignGenerator::sampleAndSetBestBlendWeight(hkbContext const& context)
{
    hkVector4 dirMS;
    bool const done = getDirectionMSAndCheckIfDone(context, dirMS);
    if (done)
        m_currBlendWeight = kNeutralBlend;
    else
    {
        equalizeTurnIfNeeded(dirMS);
        ZKTurnSamples::findBestBlendWeight(m_samples, m_durations, dirMS, m_currBlendWeight,
                                           m_currBlendDuration);
    }
    if (hkbBlenderGenerator* blend = getBlend())
        blend->m_blendParameter = m_currBlendWeight;
    m_elapsedTime = 0.0f;
    return done;
}

// Reopens the choice without making one: the current blend value plays on, and update picks again
// when m_currBlendDuration has passed.
void ZKAlignGenerator::startEcho(hkReal echoDuration)
{
    static_cast<void>(echoDuration);
    m_elapsedTime = 0.0f;
    m_done = false;
    m_eventSent = false;
    m_timeSinceEventSent = 0.0f;
}

void ZKAlignGenerator::sendEvent(hkbContext const& context, hkbEventQueue& queue)
{
    ZKCommonUtils::sendEvent(context, queue, m_eventWhenDone);
    m_eventSent = true;
    m_timeSinceEventSent = 0.0f;
}

void ZKAlignGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_done)
    {
        if (m_eventSent)
        {
            m_timeSinceEventSent += timestep;
            if (m_timeSinceEventSent <= kResendInterval)
                return;
        }
        sendEvent(context, queue);
        return;
    }
    if (m_currBlendDuration <= m_elapsedTime + timestep)
    {
        // This call resets m_elapsedTime and the step is added below: with a 1.0 s cycle at 0.98
        // and a step of 0.03, the new cycle starts at 0.03.
        m_done = sampleAndSetBestBlendWeight(context);
        if (m_done && m_eventWhenDone > -1)
            sendEvent(context, queue);
    }
    m_elapsedTime += timestep;
}
