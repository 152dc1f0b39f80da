#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpConstraintData.h"

class hkpConstraintMotor;

// A limb joint: a ball-and-socket whose twist about the twist axis, swing within a cone round it
// and swing about the plane axis are limited. The frames keep the twist axis in column 0 and the
// plane axis in column 1. The simulation limits twist and swing symmetrically, by the larger
// bound of each pair.
class hkpRagdollConstraintData : public hkpConstraintData
{
public:
    ~hkpRagdollConstraintData() override;

    ConstraintType getType() const override { return CONSTRAINT_TYPE_RAGDOLL; }

    void setInWorldSpace(hkTransform const& bodyATransform, hkTransform const& bodyBTransform, hkVector4 const& pivot,
                         hkVector4 const& twistAxis, hkVector4 const& planeAxis);
    void setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB, hkVector4 const& planeAxisA,
                        hkVector4 const& planeAxisB, hkVector4 const& twistAxisA, hkVector4 const& twistAxisB);
    hkTransform const& getConstraintFrameA() const { return m_frameA; }
    hkTransform const& getConstraintFrameB() const { return m_frameB; }

    void setTwistMinAngularLimit(hkReal angle) { m_twistMin = angle; }
    void setTwistMaxAngularLimit(hkReal angle) { m_twistMax = angle; }
    void setConeAngularLimit(hkReal angle) { m_cone = angle; }
    void setPlaneMinAngularLimit(hkReal angle) { m_planeMin = angle; }
    void setPlaneMaxAngularLimit(hkReal angle) { m_planeMax = angle; }
    hkReal getConeAngularLimit() const { return m_cone; }
    void setMaxFrictionTorque(hkReal torque) { m_maxFrictionTorque = torque; }
    hkReal getMaxFrictionTorque() const { return m_maxFrictionTorque; }

    // The data takes a reference on each motor and drops the one on the motor it replaces.
    void setPlaneMotor(hkpConstraintMotor* motor) { replace(m_planeMotor, motor); }
    void setConeMotor(hkpConstraintMotor* motor) { replace(m_coneMotor, motor); }
    void setTwistMotor(hkpConstraintMotor* motor) { replace(m_twistMotor, motor); }
    hkpConstraintMotor* getPlaneMotor() const { return m_planeMotor; }
    hkpConstraintMotor* getConeMotor() const { return m_coneMotor; }
    hkpConstraintMotor* getTwistMotor() const { return m_twistMotor; }
    bool areMotorsActive() const { return m_motorsActive; }
    void setMotorsActive(bool active) { m_motorsActive = active; }
    // What the active motors turn body B to: its orientation in body A's space.
    void setTargetRelativeOrientationOfBodies(hkQuaternion const& aFromB) { m_target = aFromB; }
    hkQuaternion const& getTargetRelativeOrientationOfBodies() const { return m_target; }

    btTypedConstraint* createBulletConstraint(btRigidBody& a, btRigidBody& b) const override;
    // The cone and twist motors pull towards the target with the strongest of the three position
    // motors' force; without an active position motor the joint is free.
    void driveMotors(btTypedConstraint& constraint, hkReal deltaTime) const override;

private:
    static void replace(hkpConstraintMotor*& slot, hkpConstraintMotor* motor);

    hkTransform m_frameA;
    hkTransform m_frameB;
    hkReal m_twistMin = -0.5f;
    hkReal m_twistMax = 0.5f;
    hkReal m_cone = 1.0f;
    hkReal m_planeMin = -1.0f;
    hkReal m_planeMax = 1.0f;
    hkReal m_maxFrictionTorque = 0.0f;
    hkpConstraintMotor* m_planeMotor = nullptr;
    hkpConstraintMotor* m_coneMotor = nullptr;
    hkpConstraintMotor* m_twistMotor = nullptr;
    bool m_motorsActive = false;
    hkQuaternion m_target;
};
