/*
 * Maps an energy value onto a list of threshold bands and reports the result as queued events and
 * per-band clip speeds. An update adds the timestep, picks the band with findThreshold, then
 * either switches to it or counts how long it has held, and finally recomputes the speeds. The
 * current band and the time since the last switch live in the modifier, while the hold time and
 * speed live in the ZKThreshold objects. The pose passes through modify untouched.
 */
#include "animation/nodes/ZKEnergyModifier.h"

#include "animation/nodes/ZKGraphNodeClasses.h"
#include "animation/nodes/ZKNodeReflection.h"
#include "animation/nodes/ZKThreshold.h"
#include "behaviour/hkbEventQueue.h"

ZKThreshold& ZKEnergyModifier::getThreshold(int i) const
{
    // The cast is unchecked and relies on the array holding nothing but ZKThreshold objects.
    return *static_cast<ZKThreshold*>(m_thresholds.get(static_cast<std::size_t>(i)));
}

void ZKEnergyModifier::activate(hkbContext const& context)
{
    static_cast<void>(context);
    // No band has index -1, so the first permitted update counts as a change and sends its event.
    m_currentGaitIndex = -1;
    // Starting at 10 seconds lets the first update switch at once, unless the authored minimum is
    // about that long.
    m_elapsedTimeSinceTransition = kElapsedAtActivation;
    m_isActiveFlag = true;
}

void ZKEnergyModifier::deactivate(hkbContext const& context)
{
    static_cast<void>(context);
    m_isActiveFlag = false;
}

bool ZKEnergyModifier::isValid(char const*& errorString) const
{
    errorString = nullptr;
    if (m_thresholds.empty())
        errorString = "You need to set thresholds";
    // Equal neighbours pass; the loop ends at the first error.
    for (std::size_t i = 0; !errorString && i + 1 < m_thresholds.size(); ++i)
        if (getThreshold(static_cast<int>(i)).m_threshold > getThreshold(static_cast<int>(i) + 1).m_threshold)
            errorString = "Thresholds need to be in increasing order";
    return errorString == nullptr;
}

void ZKEnergyModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    static_cast<void>(context);
    static_cast<void>(output);
}

int ZKEnergyModifier::findThreshold(hkReal energy) const
{
    // Searching from the top finds the highest band passed: with thresholds 0.25, 0.5 and 0.75, an
    // energy of 0.5 gives band 0, because 0.5 is not above itself.
    for (int i = static_cast<int>(m_thresholds.size()) - 1; i >= 0; --i)
        if (energy > getThreshold(i).m_threshold)
            return i;
    return 0;
}

void ZKEnergyModifier::sendEvent(hkInt32 eventId, hkbEventQueue& queue)
{
    if (eventId != -1)
        queue.enqueue(eventId);
}

void ZKEnergyModifier::updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue)
{
    static_cast<void>(context);
    m_timestep = timestep;
    m_elapsedTimeSinceTransition += timestep;
    // Without bands (an invalid node) there is nothing to choose.
    if (!m_enableGaits || m_thresholds.empty())
        return;
    int const band = findThreshold(m_energy);
    ZKThreshold& threshold = getThreshold(band);
    // While a change waits for the minimum time, neither branch runs, so the old band's event is
    // not resent either.
    if (band != m_currentGaitIndex && m_elapsedTimeSinceTransition > m_minTimeBetweenTransitions)
    {
        m_currentGaitIndex = band;
        threshold.m_numSamples = 0.0f;
        sendEvent(threshold.m_event, queue);
        m_elapsedTimeSinceTransition = 0.0f;
    }
    else if (band == m_currentGaitIndex)
    {
        // Despite its name this adds up seconds: at steps of 0.125 the fourth gives 0.5, which is
        // not enough, and the fifth resends.
        threshold.m_numSamples += m_timestep;
        if (threshold.m_numSamples > kResendSeconds)
        {
            sendEvent(threshold.m_event, queue);
            threshold.m_numSamples = 0.0f;
        }
    }
    updateClipSpeedIfRequested(m_energy);
}

void ZKEnergyModifier::updateClipSpeedIfRequested(hkReal energy)
{
    if (m_thresholds.empty())
        return;
    int const band = findThreshold(energy);
    for (int i = 0; i < getNumThresholds(); ++i)
    {
        ZKThreshold& threshold = getThreshold(i);
        if (!threshold.m_calcClipSpeed)
            continue;
        if (i < band)
            threshold.m_clipSpeedVariable = threshold.m_clipSpeedMax;
        else if (i > band)
            threshold.m_clipSpeedVariable = threshold.m_clipSpeedMin;
        else
        {
            // With thresholds 0.2 and 0.6, energy 0.5 and speeds 1 to 2, the fraction is 0.75 and
            // the speed 1.75. The last band ends at 1.0.
            hkReal const lo = threshold.m_threshold;
            hkReal const hi = i + 1 < getNumThresholds() ? getThreshold(i + 1).m_threshold : 1.0f;
            // Two bands on one threshold have no width to spread the speeds over.
            hkReal const fraction = hi != lo ? (energy - lo) / (hi - lo) : 0.0f;
            threshold.m_clipSpeedVariable =
                threshold.m_clipSpeedMin + fraction * (threshold.m_clipSpeedMax - threshold.m_clipSpeedMin);
        }
    }
}

ZKEnergyModifier* ZKEnergyModifier::clone(hkbNodeCloneMap& map) const
{
    static_cast<void>(map);
    auto* copy = new ZKEnergyModifier();
    ZKNodeReflection::copySettings(*this, *copy, ZKEnergyModifierClass);
    for (int i = 0; i < getNumThresholds(); ++i)
    {
        auto* band = new ZKThreshold();
        ZKNodeReflection::copyAuthoredMembers(&getThreshold(i), band, ZKThresholdClass);
        copy->addThreshold(band);
        // The array now holds its own reference, so dropping the creator's leaves the copy as the
        // band's owner.
        band->removeReference();
    }
    return copy;
}
