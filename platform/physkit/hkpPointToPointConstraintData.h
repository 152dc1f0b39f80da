#pragma once
#include "hkbase/hkVector4.h"
#include "physkit/hkpConstraintData.h"

class hkTransform;

// Holds a point of body A on a point of body B (a ball-and-socket joint).
class hkpPointToPointConstraintData : public hkpConstraintData
{
public:
    ConstraintType getType() const override { return CONSTRAINT_TYPE_BALLANDSOCKET; }

    void setInWorldSpace(hkTransform const& bodyATransform, hkTransform const& bodyBTransform, hkVector4 const& pivot);
    void setInBodySpace(hkVector4 const& pivotA, hkVector4 const& pivotB);
    hkVector4 const& getPivotA() const { return m_pivotA; }
    hkVector4 const& getPivotB() const { return m_pivotB; }

    btTypedConstraint* createBulletConstraint(btRigidBody& a, btRigidBody& b) const override;

private:
    hkVector4 m_pivotA;
    hkVector4 m_pivotB;
};
