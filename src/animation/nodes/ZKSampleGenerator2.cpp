/*
 * Steers the turning blend as ZKSampleGenerator does, but here being done can be undone. While
 * turning, update either chooses a new weight at the end of the blend duration or rechecks the
 * direction and moves the weight. Once done, updateWhileDone sends the event, tests the target
 * again before each repeat, and eases the blend to neutral; if the test fails, it restarts and the
 * next update turns again. A positive m_slowDownBlendTime is the easing time left, and
 * kDoNotSlowDownBlend means no easing is running.
 */
#include "animation/nodes/ZKSampleGenerator2.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbNodeCloneMap.h"

#include <cmath>

ZKSampleGenerator2* ZKSampleGenerator2::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSampleGenerator2();
    cloneInto(*copy, map, ZKSampleGenerator2Class);
    return copy;
}

void ZKSampleGenerator2::activate(hkbContext const& context)
{
    if (!m_useAnimationData || m_samples.empty())
        initAnimationData(context);
    m_prevError = ZKTurnSamples::kNoPreviousError;
    m_currBlendWeight = ZKBlendSampler::kBlendWeightNotValid;
    m_elapsedTime = 0.0f;
    // Cleared before the first choice, because that choice starts the easing if the character
    // already faces the target.
    m_slowDownBlendTime = kDoNotSlowDownBlend;
    sampleAndSetBestBlendWeight(context);
    m_eventSent = false;
    m_timeSinceEventSent = m_done ? kResendInterval : 0.0f;
}

void ZKSampleGenerator2::startEcho(hkReal echoDuration)
{
    static_cast<void>(echoDuration);
    restart();
    m_done = false;
}

// Leaves m_done to its callers, which both clear it afterwards, and keeps m_currBlendWeight, so
// turning resumes from the weight last used.
void ZKSampleGenerator2::restart()
{
    m_prevError = ZKTurnSamples::kNoPreviousError;
    m_slowDownBlendTime = kDoNotSlowDownBlend;
    m_elapsedTime = 0.0f;
    m_eventSent = false;
    m_timeSinceEventSent = 0.0f;
}

// m_prevError carries the facing error from one check to the next, so each check depends on the
// one before.
bool ZKSampleGenerator2::convertTargetPtToDirMS(hkbContext const& context, hkVector4& dirMS)
{
    return ZKTurnSamples::convertTargetPtToDirMS(context, m_targetPointWS, m_characterForwardMS, m_acceptableErr,
                                                 m_prevError, dirMS);
}

void ZKSampleGenerator2::sampleAndSetBestBlendWeight(hkbContext const& context)
{
    hkVector4 dir;
    m_done = convertTargetPtToDirMS(context, dir);
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_samples.empty())
        return;
    if (m_done)
    {
        // Facing the target before any weight was chosen: the blend is neutral already.
        if (m_currBlendWeight == ZKBlendSampler::kBlendWeightNotValid)
            m_currBlendWeight = kNeutralBlend;
        // The easing starts from the weight in use, so the parameter does not jump to neutral at
        // the moment the target is faced.
        m_slowDownBlendTime = kSlowDownTime;
        blend->m_blendParameter = m_currBlendWeight;
        return;
    }
    setLimitedBlendWeight(dir);
    m_elapsedTime = 0.0f;
}

void ZKSampleGenerator2::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_done)
    {
        updateWhileDone(context, timestep, queue);
        return;
    }
    if (m_elapsedTime + timestep >= m_currBlendDuration)
    {
        sampleAndSetBestBlendWeight(context);
        if (m_done && m_eventWhenDone > -1)
        {
            queue.enqueue(m_eventWhenDone);
            m_eventSent = true;
            m_timeSinceEventSent = 0.0f;
        }
    }
    else
    {
        hkVector4 dir;
        m_done = convertTargetPtToDirMS(context, dir);
        setLimitedBlendWeight(dir);
        // Set again on each turning step, so whichever step ends the turn leaves the full easing
        // time for updateWhileDone.
        m_slowDownBlendTime = kSlowDownTime;
    }
    m_elapsedTime += timestep;
}

void ZKSampleGenerator2::updateWhileDone(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_eventSent)
        m_timeSinceEventSent += timestep;
    if (!m_eventSent || m_timeSinceEventSent > kResendInterval)
    {
        // The first send skips the recheck, since the target was tested when m_done was set; only
        // repeats test it again.
        if (m_eventSent)
        {
            hkVector4 dir;
            if (!convertTargetPtToDirMS(context, dir))
            {
                // The target has moved away: turn toward it again.
                restart();
                m_done = false;
                return;
            }
        }
        if (m_eventWhenDone != -1)
            queue.enqueue(m_eventWhenDone);
        m_eventSent = true;
        m_timeSinceEventSent = 0.0f;
    }
    easeTowardNeutral(timestep);
}

// Dividing by the time left before this step gives equal moves. From weight 0.8 with 0.7 left and
// steps of 0.1, the first move is -0.3 * 0.1 / 0.7, about -0.043, and the second is -0.257 * 0.1 /
// 0.6, again about -0.043.
void ZKSampleGenerator2::easeTowardNeutral(hkReal timestep)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend)
        return;
    if (m_slowDownBlendTime > 0.0f)
    {
        hkReal const remaining = m_slowDownBlendTime;
        m_slowDownBlendTime -= timestep;
        // A straight approach that reaches neutral as the time runs out.
        if (!(m_slowDownBlendTime > 0.0f) || std::fabs(m_currBlendWeight - kNeutralBlend) <= kNeutralTolerance)
        {
            m_currBlendWeight = kNeutralBlend;
            m_slowDownBlendTime = kDoNotSlowDownBlend;
        }
        else
            m_currBlendWeight += (kNeutralBlend - m_currBlendWeight) * timestep / remaining;
    }
    // Written even when no easing is running, so the blend holds the last weight.
    blend->m_blendParameter = m_currBlendWeight;
}
