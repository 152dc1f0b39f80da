/*
 * Matches cycles of different lengths through their phase, which is local time multiplied by base
 * frequency, both when blending two infos and when converting a time.
 */
#include "behaviour/hkbSyncUtils.h"

#include "behaviour/hkbGeneratorSyncInfo.h"

#include <algorithm>

void hkbSyncUtils::blendSyncInfos(hkbGeneratorSyncInfo const& a, hkbGeneratorSyncInfo const& b, hkReal weightB,
                                  hkbGeneratorSyncInfo& out, bool bJustActivated)
{
    hkReal const wb = b.m_baseFrequency > 0.0f ? std::clamp(weightB, 0.0f, 1.0f) : 0.0f;
    hkReal const wa = a.m_baseFrequency > 0.0f ? 1.0f - std::clamp(weightB, 0.0f, 1.0f) : 0.0f;
    hkbGeneratorSyncInfo blended;
    hkReal const total = wa + wb;
    // The total is zero when the weight lies wholly on a side without a cycle, or when neither
    // side has one; out then gets a default info.
    if (total > 0.0f)
    {
        hkReal const phaseA = a.m_baseFrequency > 0.0f ? a.m_localTime * a.m_baseFrequency : 0.0f;
        hkReal const phaseB = bJustActivated || !(b.m_baseFrequency > 0.0f) ? phaseA : b.m_localTime * b.m_baseFrequency;
        hkReal const duration = (wa * a.getDuration() + wb * b.getDuration()) / total;
        blended.m_baseFrequency = 1.0f / duration;
        blended.m_playbackSpeed = (wa * a.m_playbackSpeed + wb * b.m_playbackSpeed) / total;
        // With equal weights, durations 1 and 2 and phases 0.25 and 0.75, the duration is 1.5 and
        // the local time 1.5 * 0.5 = 0.75.
        blended.m_localTime = duration * (wa * phaseA + wb * phaseB) / total;
        blended.m_numSyncPoints = wb > wa ? b.m_numSyncPoints : a.m_numSyncPoints;
        blended.m_isCyclic = (wa > 0.0f && a.m_isCyclic) || (wb > 0.0f && b.m_isCyclic);
    }
    // Written last, so out may be the same object as a or b.
    out = blended;
}

hkReal hkbSyncUtils::convertLocalTimeBetweenSyncInfos(hkbGeneratorSyncInfo const& from, hkbGeneratorSyncInfo const& to,
                                                      hkReal localTime)
{
    if (!(from.m_baseFrequency > 0.0f) || !(to.m_baseFrequency > 0.0f))
        return 0.0f;
    return localTime * from.m_baseFrequency / to.m_baseFrequency;
}
