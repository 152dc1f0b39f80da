#pragma once
#include "hkbase/hkBaseTypes.h"

struct hkbGeneratorSyncInfo;

// Keeps blended generators in step by the fraction of their cycles.
class hkbSyncUtils
{
public:
    // out = the weighted mean of the infos' durations, speeds and phases (weights need not sum to
    // one; infos of weight 0 or without a cycle count for nothing). Cyclic when any weighted one is.
    static void blendSyncInfos(hkbGeneratorSyncInfo const* infos, hkReal const* weights, int count,
                               hkbGeneratorSyncInfo& out);
    // The local time in to's cycle at the same fraction as localTime in from's; 0 for a cycle
    // without length.
    static hkReal convertLocalTimeBetweenSyncInfos(hkbGeneratorSyncInfo const& from, hkbGeneratorSyncInfo const& to,
                                                   hkReal localTime);
};
