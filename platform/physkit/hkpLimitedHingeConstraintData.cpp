/*
 * Describes a hinge with limits and an optional motor as one frame per body, and makes the Bullet
 * hinge from them. The frames and limits are read when createBulletConstraint() runs, while
 * driveMotors() reads the target angle and the motor anew at each call. Angles are in the kit's
 * sense in the members and change sign where they meet Bullet. The motor is held by reference and
 * released through setMotor(nullptr).
 */
#include "physkit/hkpLimitedHingeConstraintData.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpConstraintFrames.h"
#include "physkit/hkpConstraintMotor.h"
#include "physkit/hkpPositionConstraintMotor.h"

#include <BulletDynamics/ConstraintSolver/btHingeConstraint.h>

#include <algorithm>
#include <cmath>

namespace
{
// Any direction perpendicular to axis.
hkVector4 perpendicular(hkVector4 const& axis)
{
    // The helper direction must not be nearly parallel to the axis, or the cross product would
    // shrink toward zero. Axis (0, 0, 1) takes x and gives (0, 1, 0); axis (1, 0, 0) takes y and
    // gives (0, 0, 1). For a slanted unit axis the result is shorter than 1.
    hkVector4 const other = std::fabs(axis.x) < 0.9f ? hkVector4{1.0f, 0.0f, 0.0f, 0.0f} : hkVector4{0.0f, 1.0f, 0.0f, 0.0f};
    return {axis.y * other.z - axis.z * other.y, axis.z * other.x - axis.x * other.z,
            axis.x * other.y - axis.y * other.x, 0.0f};
}

// The simulation's hinge turns about the z axis of its frames: the axes are moved round to it. It
// measures its angle the other way round from the kit (B's turn about the axis, right-handed), so
// limits and targets change sign on the way in and angles on the way out.
btTransform hingeFrame(hkTransform const& frame)
{
    hkTransform turned;
    // The three columns shift round in a cycle, which keeps the frame right-handed; swapping just
    // two would mirror it.
    turned.m_rotation.m_col0 = frame.m_rotation.m_col1;
    turned.m_rotation.m_col1 = frame.m_rotation.m_col2;
    turned.m_rotation.m_col2 = frame.m_rotation.m_col0;
    turned.m_translation = frame.m_translation;
    return hkpToBullet(turned);
}
} // namespace

hkpLimitedHingeConstraintData::~hkpLimitedHingeConstraintData()
{
    setMotor(nullptr);
}

void hkpLimitedHingeConstraintData::setInWorldSpace(hkTransform const& bodyATransform,
                                                    hkTransform const& bodyBTransform, hkVector4 const& pivot,
                                                    hkVector4 const& axis)
{
    // Both frames are built from the same pivot, axis and perpendicular, so the angle counts from
    // the poses passed in.
    hkVector4 const perp = perpendicular(axis);
    m_frameA = hkpConstraintFrames::frameInBody(bodyATransform, pivot, axis, perp);
    m_frameB = hkpConstraintFrames::frameInBody(bodyBTransform, pivot, axis, perp);
}

void hkpLimitedHingeConstraintData::setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB,
                                                   hkVector4 const& axisA, hkVector4 const& axisB,
                                                   hkVector4 const& axisAPerp, hkVector4 const& axisBPerp)
{
    m_frameA = hkpConstraintFrames::frame(pivotA, axisA, axisAPerp);
    m_frameB = hkpConstraintFrames::frame(pivotB, axisB, axisBPerp);
}

void hkpLimitedHingeConstraintData::setMotor(hkpConstraintMotor* motor)
{
    // Added before the old one is released, so setting the same motor again cannot destroy it.
    if (motor)
        motor->addReference();
    if (m_motor)
        m_motor->removeReference();
    m_motor = motor;
}

btTypedConstraint* hkpLimitedHingeConstraintData::createBulletConstraint(btRigidBody& a, btRigidBody& b) const
{
    auto* hinge = new btHingeConstraint(a, b, hingeFrame(m_frameA), hingeFrame(m_frameB));
    // Negating swaps the ends, so the maximum comes first: limits of -0.5 to 1.0 are passed as
    // -1.0 to 0.5.
    hinge->setLimit(-m_max, -m_min);
    return hinge;
}

void hkpLimitedHingeConstraintData::driveMotors(btTypedConstraint& constraint, hkReal deltaTime) const
{
    auto& hinge = static_cast<btHingeConstraint&>(constraint);
    // The type test also guards the cast below. Turning the motor off here matters because the
    // hinge keeps its motor setting from an earlier call.
    if (!m_motorActive || !m_motor || m_motor->getType() != hkpConstraintMotor::TYPE_POSITION)
    {
        hinge.enableMotor(false);
        return;
    }
    auto const& motor = *static_cast<hkpPositionConstraintMotor const*>(m_motor);
    // This is target minus present angle, as the kit's angle is the negated hinge angle: target
    // 0.5 at kit angle 0.2 reads -0.2 from the hinge and leaves 0.3.
    hkReal const error = m_targetAngle + hinge.getHingeAngle();
    hkReal const limit = motor.m_proportionalRecoveryVelocity * std::fabs(error) + motor.m_constantRecoveryVelocity;
    // m_tau is the share of the error to close in this step, so deltaTime must not be 0. With
    // error 0.3, m_tau 0.8, deltaTime 0.1 and recovery velocities of 5 and 1, the wish is 2.4 and
    // the limit 5 * 0.3 + 1 = 2.5, so 2.4 stands. The limit must not be negative, since std::clamp
    // needs its bounds in order.
    hkReal const velocity = std::clamp(motor.m_tau * error / deltaTime, -limit, limit);
    // Bullet expects the largest impulse for the step here, hence force times deltaTime, and the
    // velocity in its own sense of turning, hence the minus.
    hinge.enableAngularMotor(true, -velocity, motor.m_maxForce * deltaTime);
}
