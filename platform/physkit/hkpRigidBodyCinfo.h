/*
 * Gathers the starting state, mass, damping, surface values and speed limits of one rigid body in
 * a plain value whose fields have defaults, so a caller sets just what differs. The shape is a raw
 * pointer: copying this struct changes no reference count.
 */
#pragma once
#include "animkit/hkQuaternion.h"
#include "hkbase/hkVector4.h"
#include "physkit/hkMatrix3.h"
#include "physkit/hkpMotion.h"

class hkpShape;

// Everything a rigid body is made from.
struct hkpRigidBodyCinfo
{
    hkpShape const* m_shape = nullptr;
    hkVector4 m_position;
    hkQuaternion m_rotation;
    hkVector4 m_linearVelocity;
    hkVector4 m_angularVelocity;
    hkMatrix3 m_inertiaTensor;
    hkVector4 m_centerOfMass;
    hkReal m_mass = 1.0f;
    hkReal m_linearDamping = 0.0f;
    hkReal m_angularDamping = 0.05f;
    hkReal m_friction = 0.5f;
    hkReal m_restitution = 0.4f;
    hkReal m_maxLinearVelocity = 200.0f;
    hkReal m_maxAngularVelocity = 200.0f;
    hkpMotion::MotionType m_motionType = hkpMotion::MOTION_DYNAMIC;
    hkpCollidableQualityType m_qualityType = HK_COLLIDABLE_QUALITY_INVALID;
    hkUint32 m_collisionFilterInfo = 0;
};
