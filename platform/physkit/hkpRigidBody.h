#pragma once
#include "animkit/hkQuaternion.h"
#include "physkit/hkpEntity.h"
#include "physkit/hkpMotion.h"
#include "physkit/hkpRigidBodyCinfo.h"
#include "physkit/hkpRigidBodyDeactivator.h"
#include "physkit/hkpUpdateModes.h"

class btRigidBody;

// A rigid body. Non-finite positions, rotations, velocities, impulses and forces are refused with
// a report and leave the body as it was.
class hkpRigidBody : public hkpEntity
{
public:
    explicit hkpRigidBody(hkpRigidBodyCinfo const& info);

    // A new body in no world, sharing this one's shape, with its state, name and properties.
    hkpRigidBody* clone() const;
    void getCinfo(hkpRigidBodyCinfo& info) const;
    hkpShape const* getShape() const { return getCollidable()->getShape(); }

    hkTransform const& getTransform() const { return m_transform; }
    void setTransform(hkTransform const& transform);
    hkVector4 const& getPosition() const { return m_transform.m_translation; }
    void setPosition(hkVector4 const& position);
    hkQuaternion getRotation() const;
    void setRotation(hkQuaternion const& rotation);
    void setPositionAndRotation(hkVector4 const& position, hkQuaternion const& rotation);

    hkVector4 getLinearVelocity() const;
    void setLinearVelocity(hkVector4 const& velocity);
    hkVector4 getAngularVelocity() const;
    void setAngularVelocity(hkVector4 const& velocity);
    // The velocity of the body's material at a world point.
    void getPointVelocity(hkVector4 const& point, hkVector4& velocityOut) const;

    void applyLinearImpulse(hkVector4 const& impulse);
    void applyAngularImpulse(hkVector4 const& impulse);
    void applyPointImpulse(hkVector4 const& impulse, hkVector4 const& point);
    // A force or torque held over deltaTime. Applied by an action of the world's step, it joins that
    // step's forces beside gravity; otherwise it is given as the impulse it makes.
    void applyForce(hkReal deltaTime, hkVector4 const& force);
    void applyForce(hkReal deltaTime, hkVector4 const& force, hkVector4 const& point);
    void applyTorque(hkReal deltaTime, hkVector4 const& torque);

    bool isActive() const;
    void activate();
    void requestDeactivation();
    void setDeactivator(hkpRigidBodyDeactivator::DeactivatorType type);
    hkpRigidBodyDeactivator::DeactivatorType getDeactivatorType() const { return m_deactivator; }

    hkReal getMass() const { return m_mass; }
    hkReal getMassInv() const { return m_mass > 0.0f ? 1.0f / m_mass : 0.0f; }
    void setMass(hkReal mass);
    void getInertiaLocal(hkMatrix3& inertia) const { inertia = m_inertia; }
    void getInertiaInvLocal(hkMatrix3& inertiaInv) const;
    // The simulation keeps the diagonal of the tensor (its principal moments in the body's frame).
    void setInertiaLocal(hkMatrix3 const& inertia);
    hkVector4 const& getCenterOfMassLocal() const { return m_centerOfMass; }

    // Damping is a rate per second: with nothing else acting, a speed falls by exp(-damping * t).
    hkReal getLinearDamping() const { return m_linearDamping; }
    void setLinearDamping(hkReal damping);
    hkReal getAngularDamping() const { return m_angularDamping; }
    void setAngularDamping(hkReal damping);
    hkReal getFriction() const;
    void setFriction(hkReal friction);
    hkReal getRestitution() const;
    void setRestitution(hkReal restitution);
    hkReal getMaxLinearVelocity() const { return m_maxLinearVelocity; }
    void setMaxLinearVelocity(hkReal velocity);
    hkReal getMaxAngularVelocity() const { return m_maxAngularVelocity; }
    void setMaxAngularVelocity(hkReal velocity);
    hkpCollidableQualityType getQualityType() const { return m_qualityType; }
    // A moving body of any quality but debris is swept between steps, so a fast one cannot pass
    // through thin ground in one step.
    void setQualityType(hkpCollidableQualityType type);

    hkpMotion::MotionType getMotionType() const { return m_motionType; }
    // In a world, the body's pairs are filtered again afterwards.
    void setMotionType(hkpMotion::MotionType type, hkpEntityActivation activation = HK_ENTITY_ACTIVATION_DO_ACTIVATE,
                       hkpUpdateCollisionFilterOnEntityMode mode = HK_UPDATE_FILTER_ON_ENTITY_FULL_CHECK);
    bool isFixed() const { return m_motionType == hkpMotion::MOTION_FIXED; }
    bool isFixedOrKeyframed() const { return isFixed() || m_motionType == hkpMotion::MOTION_KEYFRAMED; }

    hkUint32 getCollisionFilterInfo() const { return getCollidable()->getCollisionFilterInfo(); }
    // Takes effect on pairs once the world updates the filter on this body.
    void setCollisionFilterInfo(hkUint32 info) { getCollidableRw()->setCollisionFilterInfo(info); }

    // Internal to the kit.
    btRigidBody* getBulletBody() const;
    // Moves a keyframed body by its velocities over one step, before the step.
    void integrateKeyframed(hkReal deltaTime);
    // Reads the simulation's transform back and caps the velocities, after a step.
    void syncFromSimulation();
    // Puts an equal shape in place of the body's own.
    void replaceShape(hkpShape const* shape);

private:
    void applyMotion();
    void applyMassProperties();
    void applyDamping();
    void applyContinuousCollision();
    bool inSteppingWorld() const;

    hkReal m_mass;
    hkMatrix3 m_inertia;
    hkVector4 m_centerOfMass;
    hkReal m_maxLinearVelocity;
    hkReal m_maxAngularVelocity;
    hkReal m_linearDamping;
    hkReal m_angularDamping;
    hkpMotion::MotionType m_motionType;
    hkpCollidableQualityType m_qualityType;
    hkpRigidBodyDeactivator::DeactivatorType m_deactivator = hkpRigidBodyDeactivator::DEACTIVATOR_SPATIAL;
};
