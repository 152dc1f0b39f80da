#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// What both head-look modifiers share: pan and tilt errors toward targetPointWS, each turned into a
// rate by the common controller, integrated, limited and spread as a twist over the neck chain, and
// the discomfort that grows while the head is turned far and raises eventWhenUncomfortable. The
// classes differ in their gains, their tilt range and their outputs.
class ZKHeadlookCore : public hkbModifier
{
public:
    static constexpr hkReal kDiscomfortThreshold = 100.0f;
    static constexpr hkReal kShiftHoldSeconds = 0.5f;

    void activate(hkbContext const& context) override;
    void updateWithQueue(hkbContext const& context, hkReal timestep, hkbEventQueue& queue) override;
    bool isValid(char const*& errorString) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    static hkVector4 makeYZVectorFromY(hkReal y);
    int majorAxis() const;
    void checkBoneIndices();
    void clampToPanLimit();
    bool calculateDiscomfort(hkReal dt);

    hkVector4 m_targetPointWS;
    hkInt16 m_headBoneIndex = -1;
    hkInt16 m_endBoneIndex = -1;
    hkInt16 m_startBoneIndex = -1;
    hkInt16 m_endBoneTiltIndex = -1;
    hkInt16 m_startBoneTiltIndex = -1;
    hkReal m_maxPanDegrees = 170.0f;
    hkReal m_maxTiltDegrees = 45.0f;
    bool m_enableTilt = true;
    bool m_enableShiftOnDiscomfort = true;
    hkReal m_maxPanComfortableDegrees = 90.0f;
    hkReal m_maxTiltComfortableDegrees = 30.0f;
    hkReal m_timeBeforeShiftLowDiscomfort = 4.0f;
    hkReal m_timeBeforeShiftHighDiscomfort = 1.0f;
    hkInt32 m_eventWhenUncomfortable = -1;
    hkReal m_maxDegreesPerSecond = 180.0f;
    hkReal m_maxDeltaDegreesPerSecond = 90.0f;
    hkVector4 m_lookAtVectorLS{1.0f, 0.0f, 0.0f, 0.0f};
    hkVector4 m_panAxisMS{0.0f, 1.0f, 0.0f, 0.0f};
    hkVector4 m_tiltAxisMS{1.0f, 0.0f, 0.0f, 0.0f};
    hkReal m_kP = 32.0f;
    hkReal m_kD = 0.15f;
    hkReal m_kI = 0.005f;
    hkReal m_integrationWindow = 4.0f;
    bool m_enableHeadlook = true;
    hkReal m_discomfort = 0.0f;
    hkReal m_anglePan = 0.0f;
    hkReal m_degreesPerSecondPan = 0.0f;
    hkReal m_degreesFromTargetPan = 0.0f;
    hkReal m_cumIPan = 0.0f;
    hkReal m_prevErrPan = 0.0f;
    hkReal m_angleTilt = 0.0f;
    hkReal m_degreesPerSecondTilt = 0.0f;
    hkReal m_degreesFromTargetTilt = 0.0f;
    hkReal m_cumITilt = 0.0f;
    hkReal m_prevErrTilt = 0.0f;
    hkReal m_dt = 0.0f;
    hkReal m_discomfortThreshold = kDiscomfortThreshold;
    hkVector4 m_actualAfterTwistMS;
    bool m_actualAfterTwistMSValid = false;
    bool m_poseValid = false;
    hkReal m_elapsedTimeSinceShift = kShiftHoldSeconds;

protected:
    // Gains that replace authored ones whose kD is below 1.
    virtual void replaceWeakGains() = 0;
    virtual void clampToTiltLimit() = 0;
    virtual void updateOutputVariables() {}

private:
    bool validateDesiredMS(hkVector4& desired, hkVector4 const& current, hkVector4 const& reference,
                           bool& behind) const;
    void calculateTurn(hkbContext const& context, hkbGeneratorOutput const& output, hkReal dt);
    void updateActualAfterTwistMS(hkbContext const& context, hkbGeneratorOutput const& output);
};
