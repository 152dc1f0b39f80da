#include "animation/nodes/ZKSampleGenerator2.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"

#include <cmath>

ZKSampleGenerator2* ZKSampleGenerator2::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSampleGenerator2();
    copy->setName(getName());
    copy->m_variableBindings = m_variableBindings;
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKSampleGenerator2Class);
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        copy->m_generator.add(map.getClone(static_cast<hkbGenerator const*>(m_generator.get(i))));
    return copy;
}

hkbBlenderGenerator* ZKSampleGenerator2::getBlend() const
{
    return m_generator.empty() ? nullptr : dynamic_cast<hkbBlenderGenerator*>(m_generator.get(0));
}

bool ZKSampleGenerator2::isValid(char const*& errorString) const
{
    errorString = ZKTurnSamples::findInvalidity(m_generator, m_numSamples);
    return errorString == nullptr;
}

int ZKSampleGenerator2::getNumChildren(int flags) const
{
    return (flags & FLAG_ACTIVE_ONLY) ? 1 : static_cast<int>(m_generator.size());
}

void ZKSampleGenerator2::getChildren(int flags, ChildrenInfo& info) const
{
    for (std::size_t i = 0; i < m_generator.size() && (i == 0 || !(flags & FLAG_ACTIVE_ONLY)); ++i)
        info.add(static_cast<hkbGenerator*>(m_generator.get(i)));
}

void ZKSampleGenerator2::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    if (!m_generator.empty())
        m_syncInfo = static_cast<hkbGenerator*>(m_generator.get(0))->getSyncInfo();
    m_syncInfo.m_isCyclic = true;
}

void ZKSampleGenerator2::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                  hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    if (!m_generator.empty() && childOutputs[0] != &output)
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
}

void ZKSampleGenerator2::initAnimationData(hkbContext const& context)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_numSamples < 2)
        return;
    m_samples.clear();
    m_durations.clear();
    ZKTurnSamples::build(context, *blend, m_numSamples, m_characterForwardMS, m_samples, m_durations);
    m_useAnimationData = true;
}

void ZKSampleGenerator2::activate(hkbContext const& context)
{
    if (!m_useAnimationData || m_samples.empty())
        initAnimationData(context);
    m_prevError = ZKTurnSamples::kNoPreviousError;
    m_currBlendWeight = ZKBlendSampler::kBlendWeightNotValid;
    m_elapsedTime = 0.0f;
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

void ZKSampleGenerator2::restart()
{
    m_prevError = ZKTurnSamples::kNoPreviousError;
    m_slowDownBlendTime = kDoNotSlowDownBlend;
    m_elapsedTime = 0.0f;
    m_eventSent = false;
    m_timeSinceEventSent = 0.0f;
}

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
        m_slowDownBlendTime = kSlowDownTime;
        blend->m_blendParameter = m_currBlendWeight;
        return;
    }
    setLimitedBlendWeight(dir);
    m_elapsedTime = 0.0f;
}

void ZKSampleGenerator2::setLimitedBlendWeight(hkVector4 const& dirMS)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_samples.empty())
        return;
    hkReal const old = m_currBlendWeight;
    ZKTurnSamples::findBestBlendWeight(m_samples, m_durations, dirMS, m_currBlendWeight, m_currBlendDuration);
    m_currBlendWeight = ZKBlendSampler::clampBlendWeight(old, m_currBlendWeight, kMaxBlendDelta);
    blend->m_blendParameter = m_currBlendWeight;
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
    blend->m_blendParameter = m_currBlendWeight;
}
