#pragma once
#include "hkbase/hkBaseTypes.h"

// Per-vertex mapping data of one mapping channel.
struct zkMappingBuffer
{
    hkClass const* m_mappingDataClass = nullptr;
    hkUint32* m_mappingData = nullptr;
    hkInt32 m_numMappingData = 0;
    hkUint8 m_mappingChannelIndex = 0;
};
