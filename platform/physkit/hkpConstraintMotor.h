/*
 * Base class that carries a motor's type, which the derived class fixes through the protected
 * constructor and which has no setter afterwards.
 */
#pragma once
#include "physkit/hkReferencedObject.h"
#include "hkbase/hkBaseTypes.h"

// Drives a constrained degree of freedom toward a target.
class hkpConstraintMotor : public hkReferencedObject
{
public:
    enum MotorType
    {
        TYPE_INVALID = 0,
        TYPE_POSITION = 1,
        TYPE_VELOCITY = 2,
        TYPE_SPRING_DAMPER = 3,
    };

    MotorType getType() const { return m_type; }

protected:
    explicit hkpConstraintMotor(MotorType type) : m_type(type) {}

private:
    MotorType m_type;
};
