#pragma once
#include "physkit/hkReferencedObject.h"

class btTypedConstraint;
class hkpConstraintData;
class hkpEntity;
class hkpRigidBody;
class hkpWorld;

// A constraint between two bodies (B null: the world itself). Holds references on both bodies and
// on the data; the world makes the simulation's constraint from the data when the instance enters.
class hkpConstraintInstance : public hkReferencedObject
{
public:
    enum ConstraintPriority
    {
        PRIORITY_INVALID = 0,
        PRIORITY_PSI = 1,
        PRIORITY_TOI = 2,
    };

    hkpConstraintInstance(hkpEntity* entityA, hkpEntity* entityB, hkpConstraintData* data,
                          ConstraintPriority priority = PRIORITY_PSI);
    ~hkpConstraintInstance() override;

    hkpEntity* getEntityA() const { return m_entityA; }
    hkpEntity* getEntityB() const { return m_entityB; }
    hkpRigidBody* getRigidBodyA() const;
    hkpRigidBody* getRigidBodyB() const;
    hkpConstraintData* getData() const { return m_data; }
    int getType() const;
    ConstraintPriority getPriority() const { return m_priority; }
    void setPriority(ConstraintPriority priority) { m_priority = priority; }
    hkpWorld* getWorld() const { return m_world; }

    bool isEnabled() const { return m_enabled; }
    void enable() { setEnabled(true); }
    void disable() { setEnabled(false); }

    // Internal to the kit.
    void enterWorld(hkpWorld* world, btTypedConstraint* constraint);
    btTypedConstraint* leaveWorld();
    btTypedConstraint* getBulletConstraint() const { return m_bullet; }

private:
    void setEnabled(bool enabled);

    hkpEntity* m_entityA;
    hkpEntity* m_entityB;
    hkpConstraintData* m_data;
    ConstraintPriority m_priority;
    bool m_enabled = true;
    hkpWorld* m_world = nullptr;
    btTypedConstraint* m_bullet = nullptr;
};
