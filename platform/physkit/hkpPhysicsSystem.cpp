/*
 * Keeps reference-counted lists of bodies, constraints, actions and phantoms, and copies the
 * bodies and constraints as a connected group. Each add method takes a reference, which the
 * destructor, or removeRigidBody for a single body, gives back. Cloning depends on the body lists
 * of the original and the copy having the same order, since constraints are rewired by index.
 */
#include "physkit/hkpPhysicsSystem.h"

#include "physkit/hkError.h"
#include "physkit/hkpAction.h"
#include "physkit/hkpConstraintInstance.h"
#include "physkit/hkpPhantom.h"
#include "physkit/hkpRigidBody.h"

#include <algorithm>

namespace
{
constexpr int kSystemReport = 0x6B535953;

template <typename T>
void releaseAll(std::vector<T*>& objects)
{
    for (T* object : objects)
        object->removeReference();
    objects.clear();
}

// The copy of body in copies, by its place among the originals; null for a body not listed.
hkpRigidBody* copyOf(hkpEntity const* body, std::vector<hkpRigidBody*> const& originals,
                     std::vector<hkpRigidBody*> const& copies)
{
    // The two lists must run in parallel: a body found at index 2 of the originals is answered
    // with index 2 of the copies.
    auto found = std::find(originals.begin(), originals.end(), body);
    return found == originals.end() ? nullptr : copies[static_cast<std::size_t>(found - originals.begin())];
}
} // namespace

// Bodies go last, so the system still holds them while the constraints that name them are
// released.
hkpPhysicsSystem::~hkpPhysicsSystem()
{
    releaseAll(m_phantoms);
    releaseAll(m_actions);
    releaseAll(m_constraints);
    releaseAll(m_rigidBodies);
}

hkpPhysicsSystem* hkpPhysicsSystem::clone() const
{
    auto* copy = new hkpPhysicsSystem;
    copy->m_name = m_name;
    copy->m_active = m_active;
    for (hkpRigidBody* body : m_rigidBodies)
    {
        // The new list takes its own reference, so the one that came with the clone is dropped
        // here and the copy's system is left as the owner.
        hkpRigidBody* bodyCopy = body->clone();
        copy->addRigidBody(bodyCopy);
        bodyCopy->removeReference();
    }
    for (hkpConstraintInstance* constraint : m_constraints)
    {
        // This must follow the body loop, which fills the list searched here. An end attached to a
        // body outside the system has no copy, so the new constraint keeps the original body
        // there.
        hkpRigidBody* a = copyOf(constraint->getEntityA(), m_rigidBodies, copy->m_rigidBodies);
        hkpRigidBody* b = copyOf(constraint->getEntityB(), m_rigidBodies, copy->m_rigidBodies);
        auto* constraintCopy = new hkpConstraintInstance(a ? a : constraint->getEntityA(),
                                                         b ? b : constraint->getEntityB(), constraint->getData(),
                                                         constraint->getPriority());
        copy->addConstraint(constraintCopy);
        constraintCopy->removeReference();
    }
    return copy;
}

void hkpPhysicsSystem::addRigidBody(hkpRigidBody* body)
{
    if (!body)
        return;
    body->addReference();
    m_rigidBodies.push_back(body);
}

void hkpPhysicsSystem::removeRigidBody(int i)
{
    if (i < 0 || i >= static_cast<int>(m_rigidBodies.size()))
    {
        hkError::report(kSystemReport, "a body outside the system's list was removed");
        return;
    }
    m_rigidBodies[static_cast<std::size_t>(i)]->removeReference();
    // Later bodies move down one place: removing index 1 of three leaves the third at index 1, so
    // indices held by callers shift.
    m_rigidBodies.erase(m_rigidBodies.begin() + i);
}

void hkpPhysicsSystem::addConstraint(hkpConstraintInstance* constraint)
{
    if (!constraint)
        return;
    constraint->addReference();
    m_constraints.push_back(constraint);
}

void hkpPhysicsSystem::addAction(hkpAction* action)
{
    if (!action)
        return;
    action->addReference();
    m_actions.push_back(action);
}

void hkpPhysicsSystem::addPhantom(hkpPhantom* phantom)
{
    if (!phantom)
        return;
    phantom->addReference();
    m_phantoms.push_back(phantom);
}
