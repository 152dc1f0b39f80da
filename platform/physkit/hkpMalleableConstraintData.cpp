#include "physkit/hkpMalleableConstraintData.h"

#include "physkit/hkpFinite.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

#include <algorithm>

hkpMalleableConstraintData::hkpMalleableConstraintData(hkpConstraintData* wrapped) : m_wrapped(wrapped)
{
    m_wrapped->addReference();
}

hkpMalleableConstraintData::~hkpMalleableConstraintData()
{
    m_wrapped->removeReference();
}

void hkpMalleableConstraintData::setStrength(hkReal strength)
{
    if (hkpFinite::check(strength, "constraint strength"))
        m_strength = std::clamp(strength, 0.0f, 1.0f);
}

// The strength scales how much of the error the solver mends each step, and softens the joint.
btTypedConstraint* hkpMalleableConstraintData::createBulletConstraint(btRigidBody& a, btRigidBody& b) const
{
    btTypedConstraint* constraint = m_wrapped->createBulletConstraint(a, b);
    // Each kind of joint takes the axes it has (-1 for all of them) and passes the others by.
    for (int axis = -1; axis < 6; ++axis)
    {
        constraint->setParam(BT_CONSTRAINT_ERP, 0.2f * m_strength, axis);
        constraint->setParam(BT_CONSTRAINT_CFM, (1.0f - m_strength) * 0.1f, axis);
    }
    return constraint;
}
