#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkbGeneratorSyncInfo;

// Keeps blended generators in step by the fraction of their cycles.
class hkbSyncUtils
{
public:
    // out = a towards b by weightB: cycle length, speed and phase blended (an info without a cycle
    // counts for nothing). When b's generator was activated this frame, b has no phase of its own
    // yet and takes a's. Cyclic when either weighted one is.
    static void blendSyncInfos(hkbGeneratorSyncInfo const& a, hkbGeneratorSyncInfo const& b, hkReal weightB,
                               hkbGeneratorSyncInfo& out, bool bJustActivated = false);
    // The local time in to's cycle at the same fraction as localTime in from's; 0 for a cycle
    // without length.
    static hkReal convertLocalTimeBetweenSyncInfos(hkbGeneratorSyncInfo const& from, hkbGeneratorSyncInfo const& to,
                                                   hkReal localTime);
};
