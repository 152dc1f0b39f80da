#pragma once
#include "hkbase/hkBaseTypes.h"

// The time span of one simulation step, handed to actions and character proxies.
struct hkStepInfo
{
    hkReal m_startTime = 0.0f;
    hkReal m_endTime = 0.0f;
    hkReal m_deltaTime = 0.0f;
    hkReal m_invDeltaTime = 0.0f;

    hkStepInfo() = default;
    hkStepInfo(hkReal startTime, hkReal endTime)
        : m_startTime(startTime), m_endTime(endTime), m_deltaTime(endTime - startTime),
          m_invDeltaTime(endTime > startTime ? 1.0f / (endTime - startTime) : 0.0f)
    {
    }
};
