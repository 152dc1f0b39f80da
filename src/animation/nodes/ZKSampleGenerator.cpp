#include "animation/nodes/ZKSampleGenerator.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"

ZKSampleGenerator* ZKSampleGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSampleGenerator();
    copy->setName(getName());
    copy->m_variableBindings = m_variableBindings;
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKSampleGeneratorClass);
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        copy->m_generator.add(map.getClone(static_cast<hkbGenerator const*>(m_generator.get(i))));
    return copy;
}

hkbBlenderGenerator* ZKSampleGenerator::getBlend() const
{
    return m_generator.empty() ? nullptr : dynamic_cast<hkbBlenderGenerator*>(m_generator.get(0));
}

bool ZKSampleGenerator::isValid(char const*& errorString) const
{
    errorString = ZKTurnSamples::findInvalidity(m_generator, m_numSamples);
    return errorString == nullptr;
}

int ZKSampleGenerator::getNumChildren(int flags) const
{
    return (flags & FLAG_ACTIVE_ONLY) ? 1 : static_cast<int>(m_generator.size());
}

void ZKSampleGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    for (std::size_t i = 0; i < m_generator.size() && (i == 0 || !(flags & FLAG_ACTIVE_ONLY)); ++i)
        info.add(static_cast<hkbGenerator*>(m_generator.get(i)));
}

void ZKSampleGenerator::updateSync(hkbContext const& context)
{
    static_cast<void>(context);
    if (!m_generator.empty())
        m_syncInfo = static_cast<hkbGenerator*>(m_generator.get(0))->getSyncInfo();
    m_syncInfo.m_isCyclic = true;
}

void ZKSampleGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                 hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    if (!m_generator.empty() && childOutputs[0] != &output)
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
}

hkReal& ZKSampleGenerator::durationSlot(int offset)
{
    std::size_t const index = static_cast<std::size_t>(m_numSamples > 0 ? m_numSamples : 0) + static_cast<std::size_t>(offset);
    if (m_durations.size() <= index)
        m_durations.resize(index + 1, 0.0f);
    return m_durations[index];
}

hkReal ZKSampleGenerator::getTimeSinceEventSent()
{
    return durationSlot(0);
}

void ZKSampleGenerator::setTimeSinceEventSent(hkReal seconds)
{
    durationSlot(0) = seconds;
}

hkReal ZKSampleGenerator::getPrevErr()
{
    return durationSlot(1);
}

void ZKSampleGenerator::setPrevErr(hkReal degrees)
{
    durationSlot(1) = degrees;
}

void ZKSampleGenerator::precompute(hkbContext const& context)
{
    m_samples.clear();
    m_durations.clear();
    initAnimationData(context);
}

void ZKSampleGenerator::initAnimationData(hkbContext const& context)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_numSamples < 2)
        return;
    m_samples.clear();
    m_durations.clear();
    ZKTurnSamples::build(context, *blend, m_numSamples, m_characterForwardMS, m_samples, m_durations);
    m_useAnimationData = true;
    // The two slots after the samples' durations.
    durationSlot(1) = 0.0f;
}

void ZKSampleGenerator::activate(hkbContext const& context)
{
    if (!m_useAnimationData || m_samples.empty())
        initAnimationData(context);
    setPrevErr(ZKTurnSamples::kNoPreviousError);
    m_currBlendWeight = ZKBlendSampler::kBlendWeightNotValid;
    m_elapsedTime = 0.0f;
    sampleAndSetBestBlendWeight(context);
    m_eventSent = false;
    setTimeSinceEventSent(m_done ? kResendInterval : 0.0f);
}

void ZKSampleGenerator::sampleAndSetBestBlendWeight(hkbContext const& context)
{
    hkbBlenderGenerator* blend = getBlend();
    hkVector4 dir;
    hkReal prevErr = getPrevErr();
    m_done = ZKTurnSamples::convertTargetPtToDirMS(context, m_targetPointWS, m_characterForwardMS, m_acceptableErr,
                                                   prevErr, dir);
    setPrevErr(prevErr);
    if (!blend || m_samples.empty())
        return;
    if (m_done)
    {
        blend->m_blendParameter = kNeutralBlend;
        return;
    }
    setLimitedBlendWeight(dir);
    m_elapsedTime = 0.0f;
}

void ZKSampleGenerator::setLimitedBlendWeight(hkVector4 const& dirMS)
{
    hkbBlenderGenerator* blend = getBlend();
    if (!blend || m_samples.empty())
        return;
    hkReal const old = m_currBlendWeight;
    ZKTurnSamples::findBestBlendWeight(m_samples, m_durations, dirMS, m_currBlendWeight, m_currBlendDuration);
    m_currBlendWeight = ZKBlendSampler::clampBlendWeight(old, m_currBlendWeight, kMaxBlendDelta);
    blend->m_blendParameter = m_currBlendWeight;
}

void ZKSampleGenerator::sendEvent(hkbEventQueue& queue)
{
    // Every path tests the event for none, the re-send included.
    if (m_eventWhenDone != -1)
        queue.enqueue(m_eventWhenDone);
    m_eventSent = true;
    setTimeSinceEventSent(0.0f);
}

void ZKSampleGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_done)
    {
        if (m_eventSent)
            setTimeSinceEventSent(getTimeSinceEventSent() + timestep);
        if (!m_eventSent || getTimeSinceEventSent() > kResendInterval)
            sendEvent(queue);
        return;
    }
    if (m_elapsedTime + timestep >= m_currBlendDuration)
    {
        sampleAndSetBestBlendWeight(context);
        if (m_done && m_eventWhenDone > -1)
            sendEvent(queue);
    }
    else
    {
        hkVector4 dir;
        hkReal prevErr = getPrevErr();
        m_done = ZKTurnSamples::convertTargetPtToDirMS(context, m_targetPointWS, m_characterForwardMS,
                                                       m_acceptableErr, prevErr, dir);
        setPrevErr(prevErr);
        setLimitedBlendWeight(dir);
    }
    m_elapsedTime += timestep;
}
