/*
 * Steers a turning blend until the character faces the target, then sends its event and repeats it
 * while m_done holds. activate samples the blend if there are no usable samples and chooses a
 * first weight; update then rechecks the direction each step, or chooses anew once the current
 * blend duration is used up. Once m_done is set, update only handles the event and no longer looks
 * at the target. The event timer and the previous error live in m_durations, so clearing that
 * vector discards them too.
 */
#include "animation/nodes/ZKSampleGenerator.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKTurnSamples.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbNodeCloneMap.h"

ZKSampleGenerator* ZKSampleGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSampleGenerator();
    cloneInto(*copy, map, ZKSampleGeneratorClass);
    return copy;
}

// With 16 samples, offset 0 is index 16 and offset 1 is index 17, which grows the vector to 18
// entries. A negative sample count is taken as 0. The returned reference holds only until the
// vector next grows or is cleared.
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

// Clears first because the base leaves the old samples in place when it cannot sample; activate
// then sees an empty m_samples and tries again.
void ZKSampleGenerator::precompute(hkbContext const& context)
{
    m_samples.clear();
    m_durations.clear();
    initAnimationData(context);
}

void ZKSampleGenerator::initAnimationData(hkbContext const& context)
{
    // The two slots after the samples' durations.
    if (ZKSampleGeneratorBase::initAnimationData(context))
        durationSlot(1) = 0.0f;
}

void ZKSampleGenerator::activate(hkbContext const& context)
{
    if (!m_useAnimationData || m_samples.empty())
        initAnimationData(context);
    // Must follow the sampling above, which rebuilds m_durations and sets this slot to zero.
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
    // The error is kept in a vector slot, so it is passed through a local and stored again after
    // the call.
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

void ZKSampleGenerator::sendEvent(hkbEventQueue& queue)
{
    // Every path tests the event for none, the re-send included.
    if (m_eventWhenDone != -1)
        queue.enqueue(m_eventWhenDone);
    // Set even when there is no event to send, so that update waits a full interval before calling
    // here again.
    m_eventSent = true;
    setTimeSinceEventSent(0.0f);
}

void ZKSampleGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    if (m_done)
    {
        if (m_eventSent)
            setTimeSinceEventSent(getTimeSinceEventSent() + timestep);
        // With steps of 0.2 the timer reads 0.2, 0.4, 0.6 and sends at 0.6, the first value above
        // 0.5; the excess is dropped.
        if (!m_eventSent || getTimeSinceEventSent() > kResendInterval)
            sendEvent(queue);
        return;
    }
    // Looks one step ahead, so the new choice falls in the step in which the blend duration runs
    // out.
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
