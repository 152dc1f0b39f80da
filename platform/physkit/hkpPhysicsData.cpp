/*
 * Holds a scene's physics systems by reference and finds bodies by name, searching the systems in
 * the order they were added.
 */
#include "physkit/hkpPhysicsData.h"

#include "physkit/hkpPhysicsSystem.h"
#include "physkit/hkpRigidBody.h"

#include <cstring>

hkpPhysicsData::~hkpPhysicsData()
{
    for (hkpPhysicsSystem* system : m_systems)
        system->removeReference();
}

void hkpPhysicsData::addPhysicsSystem(hkpPhysicsSystem* system)
{
    if (!system)
        return;
    // A system added twice is stored twice with two references, and the destructor drops one per
    // entry.
    system->addReference();
    m_systems.push_back(system);
}

hkpRigidBody* hkpPhysicsData::findRigidBodyByName(char const* name) const
{
    if (!name)
        return nullptr;
    for (hkpPhysicsSystem* system : m_systems)
        for (hkpRigidBody* body : system->getRigidBodies())
            if (std::strcmp(body->getName(), name) == 0)
                return body;
    return nullptr;
}
