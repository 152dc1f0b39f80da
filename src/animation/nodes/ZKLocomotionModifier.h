#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// The first steering modifier: update turns the error toward targetPointWS (seen through the
// character's current world transform) into a turn rate with its own controller and integrates the
// angle; modify twists the spine chain and turns the generated world transform by that angle.
// axisOfRotation.x forces the turning direction (1 positive, -1 negative); its z holds the active
// flag.
class ZKLocomotionModifier : public hkbModifier
{
public:
    static constexpr hkReal kTurnRadius = 0.5f;

    // A node with these settings and a fresh state.
    ZKLocomotionModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep) override;
    void deactivate(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    bool isActive() const { return m_axisOfRotation.z > 0.0f; }
    hkReal getCurrentTurnRadius() const { return kTurnRadius; }
    hkReal calculateRateOfTurnUsingPIDController(hkReal error, hkReal dt, hkReal rate, hkReal& prevErr,
                                                 hkReal& cumI) const;

    hkInt16 m_endBoneIndex = -1;
    hkInt16 m_startBoneIndex = -1;
    hkVector4 m_axisOfRotation{1.0f, 0.0f, 0.0f, 0.0f};
    hkReal m_twistAngleRatio = 0.0f;
    hkReal m_bankVariable = 0.0f;
    hkReal m_maxDegreesPerSecond = 360.0f;
    hkReal m_maxDeltaDegreesPerSecond = 360.0f;
    hkReal m_kP = 1.0f;
    hkReal m_kD = 0.02f;
    hkReal m_kI = 0.005f;
    hkReal m_integrationWindow = 4.0f;
    hkVector4 m_targetPointWS;
    hkReal m_angle = 0.0f;
    hkReal m_degreesPerSecond = 0.0f;
    hkReal m_degreesFromTarget = 0.0f;
    hkReal m_cumI = 0.0f;
    hkReal m_prevErr = 0.0f;
};
