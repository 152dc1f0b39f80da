#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkTransform.h"
#include "physkit/hkpConstraintData.h"

class hkpConstraintMotor;

// A hinge about an axis with limited angles. The frames keep the hinge axis in column 0 and the
// perpendicular axis (angle zero) in column 1.
class hkpLimitedHingeConstraintData : public hkpConstraintData
{
public:
    ~hkpLimitedHingeConstraintData() override;

    ConstraintType getType() const override { return CONSTRAINT_TYPE_LIMITEDHINGE; }

    void setInWorldSpace(hkTransform const& bodyATransform, hkTransform const& bodyBTransform, hkVector4 const& pivot,
                         hkVector4 const& axis);
    void setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB, hkVector4 const& axisA,
                        hkVector4 const& axisB, hkVector4 const& axisAPerp, hkVector4 const& axisBPerp);
    hkTransform const& getConstraintFrameA() const { return m_frameA; }
    hkTransform const& getConstraintFrameB() const { return m_frameB; }

    void setMinAngularLimit(hkReal angle) { m_min = angle; }
    void setMaxAngularLimit(hkReal angle) { m_max = angle; }
    hkReal getMinAngularLimit() const { return m_min; }
    hkReal getMaxAngularLimit() const { return m_max; }
    void setMaxFrictionTorque(hkReal torque) { m_maxFrictionTorque = torque; }

    // The data takes a reference on the motor and drops the one on the motor it replaces.
    void setMotor(hkpConstraintMotor* motor);
    hkpConstraintMotor* getMotor() const { return m_motor; }
    bool isMotorActive() const { return m_motorActive; }
    void setMotorActive(bool active) { m_motorActive = active; }
    // The angle about the hinge axis (from the perpendicular axis) that an active motor turns to.
    void setMotorTargetAngle(hkReal angle) { m_targetAngle = angle; }
    hkReal getMotorTargetAngle() const { return m_targetAngle; }

    btTypedConstraint* createBulletConstraint(btRigidBody& a, btRigidBody& b) const override;
    // A position motor closes tau of the angle's error per step, no faster than its recovery
    // velocities allow, with at most its maximum force.
    void driveMotors(btTypedConstraint& constraint, hkReal deltaTime) const override;

private:
    hkTransform m_frameA;
    hkTransform m_frameB;
    hkReal m_min = -1.0f;
    hkReal m_max = 1.0f;
    hkReal m_maxFrictionTorque = 0.0f;
    hkpConstraintMotor* m_motor = nullptr;
    bool m_motorActive = false;
    hkReal m_targetAngle = 0.0f;
};
