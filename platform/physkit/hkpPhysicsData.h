#pragma once
#include "physkit/hkReferencedObject.h"
#include "physkit/hkpWorldCinfo.h"

#include <vector>

class hkpPhysicsSystem;
class hkpRigidBody;

// The physics of a scene: its systems, and the world they were made for. Holds a reference on
// each system.
class hkpPhysicsData : public hkReferencedObject
{
public:
    hkpPhysicsData() = default;
    ~hkpPhysicsData() override;

    void addPhysicsSystem(hkpPhysicsSystem* system);
    std::vector<hkpPhysicsSystem*> const& getPhysicsSystems() const { return m_systems; }
    hkpWorldCinfo const* getWorldCinfo() const { return &m_worldCinfo; }
    void setWorldCinfo(hkpWorldCinfo const& info) { m_worldCinfo = info; }
    // The first body of that name in any system; null when none.
    hkpRigidBody* findRigidBodyByName(char const* name) const;

private:
    std::vector<hkpPhysicsSystem*> m_systems;
    hkpWorldCinfo m_worldCinfo;
};
