/*
 * Chooses the parameter of a blend of clips so that the movement it plays covers the distance to a
 * target point. Sampling records, for each parameter value, how far the blend moves and how long
 * it takes. The target is then brought into model space, masked and reduced to a distance, the
 * samples around that distance are found, and the weight is interpolated between them. update
 * repeats this when the chosen duration has passed and sends either the done event or, once, the
 * out-of-range event. Samples must exist before a weight can be chosen, so activate generates them
 * first.
 */
#include "animation/nodes/ZKSamplePositionGenerator.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutputUtils.h"
#include "behaviour/hkbNodeCloneMap.h"

ZKSamplePositionGenerator* ZKSamplePositionGenerator::clone(hkbNodeCloneMap& map) const
{
    auto* copy = new ZKSamplePositionGenerator();
    copy->setName(getName());
    copy->m_variableBindings = m_variableBindings;
    ZKNodeReflection::copyAuthoredMembers(this, copy, ZKSamplePositionGeneratorClass);
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        copy->m_generator.add(map.getClone(static_cast<hkbGenerator const*>(m_generator.get(i))));
    return copy;
}

hkbBlenderGenerator* ZKSamplePositionGenerator::getBlend() const
{
    return m_generator.empty() ? nullptr : dynamic_cast<hkbBlenderGenerator*>(m_generator.get(0));
}

// Each check runs only while no error has been found, so the first problem is the one reported.
// The loop over the blend's children uses getBlend without a test and relies on the blend check
// before it.
bool ZKSamplePositionGenerator::isValid(char const*& errorString) const
{
    errorString = nullptr;
    if (m_generator.empty())
        errorString = "You must have at least one child generator.";
    for (std::size_t i = 0; !errorString && i < m_generator.size(); ++i)
        if (!m_generator.get(i))
            errorString = "At least one of the child generators is null.";
    if (!errorString && m_eventIfOutOfRange != -1 && m_generator.size() < 2)
        errorString = "you must specify a out of range clip or blend";
    if (!errorString)
        errorString = ZKBlendSampler::findBlendInvalidity(getBlend(), "Child must be a blend node");
    for (int i = 0; !errorString && i < getBlend()->getNumBlenderChildren(); ++i)
        if (!dynamic_cast<hkbClipGenerator const*>(getBlend()->getChild(i).m_generator))
            errorString = "All Children of the Blend Node must be Clips";
    // Fewer would divide the parameter's range by zero or leave no sample to bracket with.
    if (!errorString && m_numSamples < 2)
        errorString = "You need at least two samples.";
    return errorString == nullptr;
}

// Being out of range switches to the second child only if an event is set for it and that child
// exists; otherwise the blend goes on playing.
bool ZKSamplePositionGenerator::playsOutOfRangeChild() const
{
    return m_outOfRange && m_eventIfOutOfRange != -1 && m_generator.size() >= 2;
}

int ZKSamplePositionGenerator::getNumChildren(int flags) const
{
    return (flags & FLAG_ACTIVE_ONLY) ? 1 : static_cast<int>(m_generator.size());
}

void ZKSamplePositionGenerator::getChildren(int flags, ChildrenInfo& info) const
{
    if (m_generator.empty())
        return;
    if (flags & FLAG_ACTIVE_ONLY)
    {
        info.add(static_cast<hkbGenerator*>(m_generator.get(playsOutOfRangeChild() ? 1 : 0)));
        return;
    }
    for (std::size_t i = 0; i < m_generator.size(); ++i)
        info.add(static_cast<hkbGenerator*>(m_generator.get(i)));
}

void ZKSamplePositionGenerator::generate(hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                         hkbGeneratorOutput& output, hkReal timeOffset) const
{
    static_cast<void>(context);
    static_cast<void>(timeOffset);
    if (!m_generator.empty() && childOutputs[0] != &output)
        hkbGeneratorOutputUtils::copyGeneratorOutput(*childOutputs[0], output);
}

// Clears progress but keeps the samples, the weight and its duration, so the next weight is chosen
// only after that duration has passed again.
void ZKSamplePositionGenerator::startEcho(hkReal echoDuration)
{
    static_cast<void>(echoDuration);
    m_eventIfOutOfRangeSent = false;
    m_outOfRange = false;
    m_done = false;
    m_elapsedTime = 0.0f;
    setTimeSinceEventSent(0.0f);
}

// The timer shares m_durations with the samples, one place after them: with 16 samples it is index
// 16, and the vector grows to 17 entries. New entries start at zero.
hkReal ZKSamplePositionGenerator::getTimeSinceEventSent()
{
    std::size_t const slot = static_cast<std::size_t>(m_numSamples > 0 ? m_numSamples : 0);
    if (m_durations.size() <= slot)
        m_durations.resize(slot + 1, 0.0f);
    return m_durations[slot];
}

void ZKSamplePositionGenerator::setTimeSinceEventSent(hkReal seconds)
{
    // Called for its side effect: it grows the vector so that the slot exists before it is
    // written.
    getTimeSinceEventSent();
    m_durations[static_cast<std::size_t>(m_numSamples > 0 ? m_numSamples : 0)] = seconds;
}

// The last sample belongs to the highest parameter value. It is returned scaled but not masked,
// and out is left alone when there are no samples.
bool ZKSamplePositionGenerator::getMaxRange(hkVector4& out) const
{
    if (m_samples.empty())
        return false;
    out = m_samples.back();
    return true;
}

void ZKSamplePositionGenerator::generateSamplesAsRequired(hkbContext const& context, hkReal scale)
{
    hkbBlenderGenerator* blend = getBlend();
    // Existing samples are kept even if another scale is passed, and m_scale then stays the one
    // they were made with.
    if ((m_useAnimationData && !m_samples.empty()) || !blend || m_numSamples < 2)
        return;
    m_scale = scale;
    m_samples.clear();
    m_durations.clear();
    // A blend without a cyclic range steps over the line of its children's weights, 0 to 1.
    hkReal const range = blend->m_maxCyclicBlendParameter - blend->m_minCyclicBlendParameter;
    // Dividing by one less than the count puts a sample on both ends: a range of 2 with 5 samples
    // gives steps of 0.5.
    hkReal const step = (range > 0.0f ? range : 1.0f) / static_cast<hkReal>(m_numSamples - 1);
    std::vector<hkQsTransform> placements;
    ZKBlendSampler::sample(context, *blend, m_numSamples, step, m_sampleAtPercentLocalTime, placements, m_durations);
    for (hkQsTransform const& placement : placements)
        m_samples.push_back(ZKNodeMath::mul(placement.m_translation, m_scale));
    m_useAnimationData = true;
}

// A zero in the mask takes that axis out of the distance. With mask (1, 0, 1) the vector (3, 7, 4)
// has length 5.
hkReal ZKSamplePositionGenerator::maskedLength(hkVector4 const& v) const
{
    return ZKNodeMath::length({v.x * m_mask.x, v.y * m_mask.y, v.z * m_mask.z, 0.0f});
}

bool ZKSamplePositionGenerator::convertTargetPtToPosMS(hkbContext const& context, hkVector4& out) const
{
    // Without a character there is nothing to measure, so the target counts as reached and out is
    // not written; callers use it only when the result is false.
    if (!context.m_character)
        return true;
    hkVector4 t;
    context.m_character->getWorldFromModel().setTransformedInversePos(t, m_targetPointWS);
    // Done before masking, so the shift has no effect when the mask removes z. The test for being
    // behind cannot succeed then either, as out.z is zero.
    t.z -= ZKCommonUtils::lengthFromPelvisToRibcage(context);
    out = {t.x * m_mask.x, t.y * m_mask.y, t.z * m_mask.z, 0.0f};
    // Reached, or behind the ribcage.
    return ZKNodeMath::length(out) < m_scale * m_acceptableErr || out.z < 0.0f;
}

// With an out-of-range event set, m_done is left unchanged here and is decided only when a blend
// duration ends.
void ZKSamplePositionGenerator::checkIfDone(hkbContext const& context)
{
    hkVector4 t;
    if (m_eventIfOutOfRange == -1)
        m_done = convertTargetPtToPosMS(context, t);
}

// Expects at least one sample, with lengths that rise along the array. For lengths 0, 1, 2, 3 and
// distance 1.5, lo stops at 1 and hi at 2. A distance below the first length brings hi down to 0,
// and one above the last takes lo to the end, where it counts as out of range only if it exceeds
// that length by more than m_outOfRangeEpsilon.
void ZKSamplePositionGenerator::findInterval(hkReal distance, int& lo, int& hi)
{
    int const last = static_cast<int>(m_samples.size()) - 1;
    auto len = [&](int i) { return maskedLength(m_samples[static_cast<std::size_t>(i)]); };
    lo = 0;
    while (lo < last && len(lo + 1) < distance && len(lo) < distance)
        ++lo;
    m_outOfRange = lo == last && len(lo) + m_outOfRangeEpsilon < distance;
    hi = last;
    while (hi > 0 && len(hi - 1) > distance && len(hi) > distance)
        --hi;
}

void ZKSamplePositionGenerator::findBestBlendWeight(hkReal distance)
{
    int lo = 0;
    int hi = 0;
    findInterval(distance, lo, hi);
    std::size_t const last = m_samples.size() - 1;
    // The target is nearer than the shortest movement, so the lowest parameter is the closest
    // available.
    if (hi == 0)
    {
        m_currBlendWeight = 0.0f;
        m_currBlendDuration = m_durations[0];
        return;
    }
    // The target is beyond the longest movement, so the full weight is used, even within the
    // tolerance that still counts as in range.
    if (static_cast<std::size_t>(lo) == last)
    {
        m_currBlendWeight = 1.0f;
        m_currBlendDuration = m_durations[last];
        return;
    }
    hkReal const lenLo = maskedLength(m_samples[static_cast<std::size_t>(lo)]);
    hkReal const lenHi = maskedLength(m_samples[static_cast<std::size_t>(hi)]);
    // Samples of equal length would divide by zero, so the lower one is taken as it is.
    hkReal const t = lenHi > lenLo ? (distance - lenLo) / (lenHi - lenLo) : 0.0f;
    // Turns a place among the samples into a weight from 0 to 1. In the example of lengths 0 to 3
    // and distance 1.5, t is 0.5 and the weight is (1 + 0.5) / 3 = 0.5.
    m_currBlendWeight = (static_cast<hkReal>(lo) + t) / static_cast<hkReal>(last);
    hkReal const dLo = m_durations[static_cast<std::size_t>(lo)];
    m_currBlendDuration = dLo + t * std::abs(m_durations[static_cast<std::size_t>(hi)] - dLo);
}

void ZKSamplePositionGenerator::sampleAndSetBestBlendWeight(hkbContext const& context)
{
    hkVector4 t;
    // Set before the sample count is tested, so reaching the target is noticed even when there is
    // nothing to steer with.
    m_done = convertTargetPtToPosMS(context, t);
    if (m_samples.size() < 2)
        return;
    if (m_done)
        m_currBlendWeight = 0.0f;
    else
    {
        findBestBlendWeight(ZKNodeMath::length(t));
        m_elapsedTime = 0.0f;
    }
    if (hkbBlenderGenerator* blend = getBlend())
        blend->m_blendParameter = m_currBlendWeight;
}

void ZKSamplePositionGenerator::activate(hkbContext const& context)
{
    generateSamplesAsRequired(context, m_scale);
    m_eventIfOutOfRangeSent = false;
    m_outOfRange = false;
    m_elapsedTime = 0.0f;
    sampleAndSetBestBlendWeight(context);
    // Comes last because sampling clears the vector that holds the timer. If the target is already
    // reached, the full interval makes the first update send the event.
    setTimeSinceEventSent(m_done ? kResendInterval : 0.0f);
}

void ZKSamplePositionGenerator::update(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    // While out of range, the done logic below is not advanced. The flag lets the event go out
    // once, until activate or startEcho clears it.
    if (m_eventIfOutOfRange != -1 && m_outOfRange)
    {
        if (!m_eventIfOutOfRangeSent)
        {
            queue.enqueue(m_eventIfOutOfRange);
            m_eventIfOutOfRangeSent = true;
        }
    }
    else if (!m_done)
    {
        if (m_elapsedTime >= m_currBlendDuration)
        {
            // If both events are set, one completed blend duration is enough to finish, whatever
            // distance remains.
            sampleAndSetBestBlendWeight(context);
            if (m_eventIfOutOfRange != -1 && m_eventWhenDone != -1)
                m_done = true;
        }
        else
            checkIfDone(context);
        // Just done: the event goes out below, in this same update.
        if (m_done)
            setTimeSinceEventSent(kResendInterval);
    }
    // A separate test, not an else, so that a target reached just above is handled now: the timer
    // stands at the interval, and adding the timestep makes the event due.
    if (m_done)
    {
        setTimeSinceEventSent(getTimeSinceEventSent() + timestep);
        // Without an event the timer simply keeps counting, since only a send resets it.
        if (getTimeSinceEventSent() >= kResendInterval && m_eventWhenDone != -1)
        {
            queue.enqueue(m_eventWhenDone);
            setTimeSinceEventSent(0.0f);
        }
    }
    m_elapsedTime += timestep;
}
