#pragma once
#include "hkbase/hkBaseTypes.h"

// Where a generator stands in its cycle: the cycle's length, the local time in it, the speed it
// plays at, and whether it repeats and plays mirrored.
struct hkbGeneratorSyncInfo
{
    hkReal m_duration = 0.0f;
    hkReal m_localTime = 0.0f;
    hkReal m_playbackSpeed = 1.0f;
    bool m_isCyclic = false;
    bool m_isMirrored = false;
};
