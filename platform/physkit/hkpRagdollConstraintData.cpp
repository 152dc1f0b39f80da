/*
 * Describes a limb joint as one frame per body plus limits and motors, and turns it into a Bullet
 * cone-twist joint. The frames and limits are read when the joint is created, while driveMotors
 * passes the motors' force and target to an existing joint. The three motor slots hold references,
 * which the destructor gives back.
 */
#include "physkit/hkpRagdollConstraintData.h"

#include "physkit/hkpBullet.h"
#include "physkit/hkpConstraintFrames.h"
#include "physkit/hkpConstraintMotor.h"
#include "physkit/hkpPositionConstraintMotor.h"

#include <BulletDynamics/ConstraintSolver/btConeTwistConstraint.h>

#include <algorithm>
#include <cmath>

hkpRagdollConstraintData::~hkpRagdollConstraintData()
{
    replace(m_planeMotor, nullptr);
    replace(m_coneMotor, nullptr);
    replace(m_twistMotor, nullptr);
}

void hkpRagdollConstraintData::setInWorldSpace(hkTransform const& bodyATransform, hkTransform const& bodyBTransform,
                                               hkVector4 const& pivot, hkVector4 const& twistAxis,
                                               hkVector4 const& planeAxis)
{
    m_frameA = hkpConstraintFrames::frameInBody(bodyATransform, pivot, twistAxis, planeAxis);
    m_frameB = hkpConstraintFrames::frameInBody(bodyBTransform, pivot, twistAxis, planeAxis);
}

void hkpRagdollConstraintData::setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB,
                                              hkVector4 const& planeAxisA, hkVector4 const& planeAxisB,
                                              hkVector4 const& twistAxisA, hkVector4 const& twistAxisB)
{
    m_frameA = hkpConstraintFrames::frame(pivotA, twistAxisA, planeAxisA);
    m_frameB = hkpConstraintFrames::frame(pivotB, twistAxisB, planeAxisB);
}

// The new motor is referenced before the old one is released, so setting the motor already in the
// slot cannot destroy it midway. A null motor just empties the slot.
void hkpRagdollConstraintData::replace(hkpConstraintMotor*& slot, hkpConstraintMotor* motor)
{
    if (motor)
        motor->addReference();
    if (slot)
        slot->removeReference();
    slot = motor;
}

btTypedConstraint* hkpRagdollConstraintData::createBulletConstraint(btRigidBody& a, btRigidBody& b) const
{
    auto* joint = new btConeTwistConstraint(a, b, hkpToBullet(m_frameA), hkpToBullet(m_frameB));
    // Each pair collapses to its larger magnitude: twist bounds of -0.2 and 0.6 give 0.6 both
    // ways.
    hkReal const twist = std::max(std::fabs(m_twistMin), std::fabs(m_twistMax));
    hkReal const plane = std::max(std::fabs(m_planeMin), std::fabs(m_planeMax));
    // The second swing span never exceeds the cone: with a cone of 0.8, a plane bound of 1.0 is
    // cut to 0.8 and one of 0.5 stays.
    joint->setLimit(m_cone, std::min(m_cone, plane), twist);
    joint->setDamping(m_maxFrictionTorque > 0.0f ? 0.01f * m_maxFrictionTorque : 0.0f);
    return joint;
}

void hkpRagdollConstraintData::driveMotors(btTypedConstraint& constraint, hkReal deltaTime) const
{
    auto& joint = static_cast<btConeTwistConstraint&>(constraint);
    // Starting below zero tells "no position motor" apart from a position motor whose maximum
    // force is zero, which still enables the joint's motor.
    hkReal maxForce = -1.0f;
    for (hkpConstraintMotor const* motor : {m_planeMotor, m_coneMotor, m_twistMotor})
        if (motor && motor->getType() == hkpConstraintMotor::TYPE_POSITION)
            maxForce = std::max(maxForce, static_cast<hkpPositionConstraintMotor const*>(motor)->m_maxForce);
    if (!m_motorsActive || maxForce < 0.0f)
    {
        joint.enableMotor(false);
        return;
    }
    joint.enableMotor(true);
    // Bullet limits the motor by impulse, so the force is scaled by the step: 600 over 0.02
    // seconds allows 12.
    joint.setMaxMotorImpulse(maxForce * deltaTime);
    // The simulation's target is body A's orientation in body B's space.
    hkVector4 const& q = m_target.m_vec;
    joint.setMotorTarget(btQuaternion(q.x, q.y, q.z, q.w).inverse());
}
