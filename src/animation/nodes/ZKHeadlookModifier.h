#pragma once
#include "animation/nodes/ZKHeadlookCore.h"

// Turns the neck and head toward a target, tilt limited to +-maxTiltDegrees.
class ZKHeadlookModifier : public ZKHeadlookCore
{
public:
    static constexpr hkReal kReplacedMaxRate = 360.0f;
    static constexpr hkReal kReplacedMaxDelta = 720.0f;
    static constexpr hkReal kReplacedKP = 32.0f;
    static constexpr hkReal kReplacedKD = 8.0f;

    // A node with these settings and a fresh state.
    ZKHeadlookModifier* clone(hkbNodeCloneMap& map) const override;
    void clampToTiltLimit() override;

protected:
    void replaceWeakGains() override;
};
