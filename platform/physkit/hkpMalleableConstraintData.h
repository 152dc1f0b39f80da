#pragma once
#include "physkit/hkpConstraintData.h"
#include "hkbase/hkBaseTypes.h"

// Another constraint made soft: at strength 1 it holds as the wrapped one does, below it gives way.
class hkpMalleableConstraintData : public hkpConstraintData
{
public:
    // Takes a reference on the wrapped data.
    explicit hkpMalleableConstraintData(hkpConstraintData* wrapped);
    ~hkpMalleableConstraintData() override;

    ConstraintType getType() const override { return CONSTRAINT_TYPE_MALLEABLE; }
    hkpConstraintData* getWrappedConstraintData() const { return m_wrapped; }
    void setStrength(hkReal strength);
    hkReal getStrength() const { return m_strength; }

    btTypedConstraint* createBulletConstraint(btRigidBody& a, btRigidBody& b) const override;

private:
    hkpConstraintData* m_wrapped;
    hkReal m_strength = 0.01f;
};
