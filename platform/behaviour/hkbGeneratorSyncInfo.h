#pragma once
#include "hkbase/hkBaseTypes.h"

// Where a generator stands in its cycle: how often the cycle repeats (one over its length; 0: no
// cycle), the local time in it, the speed it plays at, its sync points, and whether it repeats and
// plays mirrored.
struct hkbGeneratorSyncInfo
{
    hkReal m_baseFrequency = 0.0f;
    hkReal m_localTime = 0.0f;
    hkReal m_playbackSpeed = 1.0f;
    hkInt8 m_numSyncPoints = 0;
    bool m_isCyclic = false;
    bool m_isMirrored = false;

    // The cycle's length; 0 without a cycle.
    hkReal getDuration() const { return m_baseFrequency > 0.0f ? 1.0f / m_baseFrequency : 0.0f; }
};
