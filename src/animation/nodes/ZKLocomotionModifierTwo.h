#pragma once
#include "behaviour/hkbModifier.h"
#include "hkbase/hkVector4.h"

// Steers the generated pose toward targetPointWS: the turn error seen from the ribcage becomes a
// turn rate (the common controller, limited by the clip's angular speed), the world transform is
// turned by it and a spine chain twisted by a share of it; bank and turn radii go out to the graph.
// While a docking manoeuvre runs it does not turn.
class ZKLocomotionModifierTwo : public hkbModifier
{
public:
    static constexpr hkReal kNoTurnRadius = 1000.0f;
    static constexpr hkReal kMinAngularSpeed = 0.1f;
    static constexpr hkReal kClipRateLimitAbove = 5.0f;
    static constexpr hkReal kMaxTurnError = 135.0f;
    static constexpr int kMaxTurnSteps = 10;
    static constexpr hkReal kMaxTurnStep = 0.1f;

    // A node with these settings and a fresh state.
    ZKLocomotionModifierTwo* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep) override;
    void handleEvent(hkbContext const& context, hkbEvent const& event) override;
    void deactivate(hkbContext const& context) override;
    bool isValid(char const*& errorString) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    bool isActive() const { return m_isActiveLocal; }
    hkReal getCurrentTurnRadius() const { return m_minTurnRadius; }
    // The largest turn rate (radians per second) the controller reaches, computed once and cached.
    hkReal getMaxTurnRate();
    void cacheMaxTurnRate(hkReal const& rate) { m_maxDegreesPerSecondCalculated = rate; }
    hkReal getCachedMaxTurnRate() const { return m_maxDegreesPerSecondCalculated; }
    void updateOutputVariables(hkbContext const& context, hkbGeneratorOutput const& output);

    hkVector4 m_targetPointWS;
    hkInt16 m_startBoneIndex = -1;
    hkInt16 m_endBoneIndex = -1;
    hkReal m_twistAngleRatio = 0.0f;
    hkReal m_bankVariable = 0.0f;
    hkReal m_maxAngAccel = 360.0f;
    hkReal m_kP = 4.0f;
    hkReal m_kD = 2.0f;
    hkReal m_kI = 0.0f;
    hkReal m_integrationWindow = 4.0f;
    hkInt32 m_emergencyEvent = -1;
    hkReal m_linearSpeed = 0.0f;
    hkReal m_angularSpeed = 0.0f;
    hkReal m_currTurnRadius = 0.0f;
    hkReal m_turnBias = 0.0f;
    hkReal m_angle = 0.0f;
    hkReal m_maxDegreesPerSecondLimit = 360.0f;
    // Not positive until computed, so the first look-up simulates the controller.
    hkReal m_maxDegreesPerSecondCalculated = 0.0f;
    bool m_isActiveLocal = false;
    hkReal m_degreesPerSecond = 0.0f;
    hkReal m_degreesFromTarget = 0.0f;
    hkReal m_cumI = 0.0f;
    hkReal m_prevErr = 0.0f;
    bool m_emergencyEventSent = false;
    hkReal m_dt = 0.0f;
    hkReal m_minTurnRadius = 0.0f;
    hkReal m_twistAngle = 0.0f;
    bool m_dynamicDockingOn = false;
    hkInt32 m_DynamicDockingReservedEvent1 = -1;

private:
    void calculateTurn(hkbContext const& context, hkbGeneratorOutput const& output);
};
