#include "behaviour/hkbSyncUtils.h"

#include "behaviour/hkbGeneratorSyncInfo.h"

void hkbSyncUtils::blendSyncInfos(hkbGeneratorSyncInfo const* infos, hkReal const* weights, int count,
                                  hkbGeneratorSyncInfo& out)
{
    out = hkbGeneratorSyncInfo();
    hkReal total = 0.0f;
    hkReal duration = 0.0f;
    hkReal speed = 0.0f;
    hkReal phase = 0.0f;
    for (int i = 0; i < count; ++i)
    {
        if (weights[i] <= 0.0f || infos[i].m_duration <= 0.0f)
            continue;
        total += weights[i];
        duration += weights[i] * infos[i].m_duration;
        speed += weights[i] * infos[i].m_playbackSpeed;
        phase += weights[i] * (infos[i].m_localTime / infos[i].m_duration);
        out.m_isCyclic = out.m_isCyclic || infos[i].m_isCyclic;
    }
    if (total <= 0.0f)
        return;
    out.m_duration = duration / total;
    out.m_playbackSpeed = speed / total;
    out.m_localTime = out.m_duration * (phase / total);
}

hkReal hkbSyncUtils::convertLocalTimeBetweenSyncInfos(hkbGeneratorSyncInfo const& from, hkbGeneratorSyncInfo const& to,
                                                      hkReal localTime)
{
    if (from.m_duration <= 0.0f || to.m_duration <= 0.0f)
        return 0.0f;
    return localTime / from.m_duration * to.m_duration;
}
