/*
 * Keeps the bodies and the constraint data referenced for as long as the instance exists, and
 * holds the Bullet constraint only between enterWorld and leaveWorld. The enabled flag lives here,
 * so it outlasts any one stay in a world.
 */
#include "physkit/hkpConstraintInstance.h"

#include "physkit/hkpConstraintData.h"
#include "physkit/hkpRigidBody.h"

#include <BulletDynamics/ConstraintSolver/btTypedConstraint.h>

hkpConstraintInstance::hkpConstraintInstance(hkpEntity* entityA, hkpEntity* entityB, hkpConstraintData* data,
                                             ConstraintPriority priority)
    : m_entityA(entityA), m_entityB(entityB), m_data(data), m_priority(priority)
{
    // Entity A and the data must not be null; only B may be.
    m_entityA->addReference();
    if (m_entityB)
        m_entityB->addReference();
    m_data->addReference();
}

hkpConstraintInstance::~hkpConstraintInstance()
{
    m_data->removeReference();
    if (m_entityB)
        m_entityB->removeReference();
    m_entityA->removeReference();
}

hkpRigidBody* hkpConstraintInstance::getRigidBodyA() const
{
    return static_cast<hkpRigidBody*>(m_entityA);
}

hkpRigidBody* hkpConstraintInstance::getRigidBodyB() const
{
    return static_cast<hkpRigidBody*>(m_entityB);
}

int hkpConstraintInstance::getType() const
{
    return m_data->getType();
}

void hkpConstraintInstance::setEnabled(bool enabled)
{
    m_enabled = enabled;
    if (m_bullet)
        m_bullet->setEnabled(enabled);
}

void hkpConstraintInstance::enterWorld(hkpWorld* world, btTypedConstraint* constraint)
{
    m_world = world;
    m_bullet = constraint;
    // Applies an enable or disable made while there was no Bullet constraint to receive it.
    m_bullet->setEnabled(m_enabled);
}

btTypedConstraint* hkpConstraintInstance::leaveWorld()
{
    // The pointer goes back to the caller; nothing here deletes it.
    btTypedConstraint* constraint = m_bullet;
    m_world = nullptr;
    m_bullet = nullptr;
    return constraint;
}
