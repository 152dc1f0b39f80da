#pragma once
#include "hkbase/hkBaseTypes.h"
#include "physkit/hkReferencedObject.h"

class btRigidBody;
class btTypedConstraint;

// What a constraint holds two bodies to; shared by reference between constraint instances. An
// instance reads its data when it enters a world.
class hkpConstraintData : public hkReferencedObject
{
public:
    enum ConstraintType
    {
        CONSTRAINT_TYPE_BALLANDSOCKET = 0,
        CONSTRAINT_TYPE_LIMITEDHINGE = 2,
        CONSTRAINT_TYPE_RAGDOLL = 7,
        CONSTRAINT_TYPE_MALLEABLE = 13,
    };

    virtual ConstraintType getType() const = 0;

    // Internal to the kit: the simulation's constraint between a and b (b may be the world's fixed
    // body).
    virtual btTypedConstraint* createBulletConstraint(btRigidBody& a, btRigidBody& b) const = 0;
    // Internal to the kit: before each step, hands the data's active position motors and their
    // targets to the simulation's constraint that createBulletConstraint made.
    virtual void driveMotors(btTypedConstraint& /*constraint*/, hkReal /*deltaTime*/) const {}
};
