#include "animphys/hkaDefaultAnimationControl.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"

#include <algorithm>
#include <cmath>
#include <limits>

hkaDefaultAnimationControl::hkaDefaultAnimationControl(hkaAnimationBinding const* binding, bool startEasedIn,
                                                       hkInt32 maxCycles)
    : m_binding(binding), m_maxCycles(maxCycles), m_easeStatus(startEasedIn ? EASED_IN : EASED_OUT)
{
}

void hkaDefaultAnimationControl::setLocalTime(hkReal time)
{
    hkReal const length = duration();
    // Setting the time counts no cycles.
    m_localTime = std::isfinite(time) && length > 0.0f ? time - std::floor(time / length) * length : 0.0f;
}

bool hkaDefaultAnimationControl::isFinished() const
{
    return m_maxCycles >= 0 && m_overflowCount + m_underflowCount >= m_maxCycles;
}

void hkaDefaultAnimationControl::setEaseInCurve(hkReal y0, hkReal y1, hkReal y2, hkReal y3)
{
    hkReal const curve[4] = {y0, y1, y2, y3};
    std::copy(curve, curve + 4, m_easeInCurve);
}

void hkaDefaultAnimationControl::setEaseOutCurve(hkReal y0, hkReal y1, hkReal y2, hkReal y3)
{
    hkReal const curve[4] = {y0, y1, y2, y3};
    std::copy(curve, curve + 4, m_easeOutCurve);
}

hkReal hkaDefaultAnimationControl::easeIn(hkReal duration)
{
    startEase(duration, EASING_IN, EASED_IN, m_easeStatus == EASING_OUT || m_easeStatus == EASED_OUT);
    return duration;
}

hkReal hkaDefaultAnimationControl::easeOut(hkReal duration)
{
    startEase(duration, EASING_OUT, EASED_OUT, m_easeStatus == EASING_IN || m_easeStatus == EASED_IN);
    return duration;
}

void hkaDefaultAnimationControl::startEase(hkReal duration, EaseStatus easing, EaseStatus eased,
                                           bool fromOther)
{
    // Turning round part-way keeps the weight continuous: the new ease starts where the old one
    // had as far left to go.
    if (fromOther)
        m_easeT = 1.0f - m_easeT;
    m_easeInvDuration = duration > 0.0f ? 1.0f / duration : std::numeric_limits<hkReal>::max();
    m_easeStatus = m_easeT >= 1.0f ? eased : easing;
}

hkReal hkaDefaultAnimationControl::getWeight() const
{
    switch (m_easeStatus)
    {
    case EASING_IN:
        return m_masterWeight * bezier(m_easeInCurve, m_easeT);
    case EASED_IN:
        return m_masterWeight;
    case EASING_OUT:
        return m_masterWeight * bezier(m_easeOutCurve, m_easeT);
    case EASED_OUT:
        break;
    }
    return 0.0f;
}

void hkaDefaultAnimationControl::update(hkReal stepDelta)
{
    if (m_easeStatus == EASING_IN || m_easeStatus == EASING_OUT)
    {
        // Compared before adding, so the largest inverse duration cannot overflow.
        hkReal const left = 1.0f - m_easeT;
        if (stepDelta >= left / m_easeInvDuration)
        {
            m_easeT = 1.0f;
            m_easeStatus = m_easeStatus == EASING_IN ? EASED_IN : EASED_OUT;
        }
        else
            m_easeT += stepDelta * m_easeInvDuration;
    }
    if (isFinished())
        return;
    hkReal const step = stepDelta * m_playbackSpeed;
    if (std::isfinite(step))
        m_localTime += step;
    wrapLocalTime();
}

void hkaDefaultAnimationControl::wrapLocalTime()
{
    hkReal const length = duration();
    if (!(length > 0.0f))
    {
        m_localTime = 0.0f;
        return;
    }
    // Whole cycles are counted at once, so a long step costs no more than a short one.
    hkReal const cycles = std::floor(m_localTime / length);
    if (cycles == 0.0f)
        return;
    hkInt32 const limit = m_maxCycles >= 0 ? m_maxCycles - m_overflowCount - m_underflowCount
                                           : std::numeric_limits<hkInt32>::max();
    hkReal const passed = cycles > 0.0f ? cycles : -cycles;
    hkInt32 const counted = passed < static_cast<hkReal>(limit) ? static_cast<hkInt32>(passed) : limit;
    (cycles > 0.0f ? m_overflowCount : m_underflowCount) += counted;
    if (isFinished())
        m_localTime = cycles > 0.0f ? length : 0.0f;
    else
        m_localTime = std::min(std::max(m_localTime - cycles * length, 0.0f), length);
}

hkReal hkaDefaultAnimationControl::duration() const
{
    return m_binding && m_binding->m_animation ? m_binding->m_animation->m_duration : 0.0f;
}

void hkaDefaultAnimationControl::samplePose(hkQsTransform* poseLocal, int numBones) const
{
    if (!m_binding || !m_binding->m_animation)
        return;
    hkaAnimation const& clip = *m_binding->m_animation;
    int const tracks = std::min(clip.m_numberOfTransformTracks, m_binding->m_numTransformTrackToBoneIndices);
    for (int i = 0; i < tracks; ++i)
    {
        int const bone = m_binding->m_transformTrackToBoneIndices[i];
        if (bone >= 0 && bone < numBones)
            clip.sampleTransformTrack(i, m_localTime, poseLocal[bone]);
    }
}

void hkaDefaultAnimationControl::sampleFloatSlots(hkReal* floatSlots, int numFloatSlots) const
{
    if (!m_binding || !m_binding->m_animation)
        return;
    hkaAnimation const& clip = *m_binding->m_animation;
    int const tracks = std::min(clip.m_numberOfFloatTracks, m_binding->m_numFloatTrackToFloatSlotIndices);
    for (int i = 0; i < tracks; ++i)
    {
        int const slot = m_binding->m_floatTrackToFloatSlotIndices[i];
        if (slot >= 0 && slot < numFloatSlots)
            floatSlots[slot] = clip.sampleFloatTrack(i, m_localTime);
    }
}

hkReal hkaDefaultAnimationControl::bezier(hkReal const* curve, hkReal t)
{
    hkReal const s = 1.0f - t;
    return s * s * s * curve[0] + 3.0f * s * s * t * curve[1] + 3.0f * s * t * t * curve[2] +
           t * t * t * curve[3];
}
