#pragma once
#include "physkit/hkReferencedObject.h"

#include <string>
#include <vector>

class hkpAction;
class hkpConstraintInstance;
class hkpPhantom;
class hkpRigidBody;

// A group of bodies with the constraints, actions and phantoms between them, added to and removed
// from a world together. Holds a reference on everything it lists.
class hkpPhysicsSystem : public hkReferencedObject
{
public:
    hkpPhysicsSystem() = default;
    ~hkpPhysicsSystem() override;

    // A copy with its own bodies (sharing their shapes) and its own constraint instances between
    // them (sharing their data); actions and phantoms are not copied.
    hkpPhysicsSystem* clone() const;

    void addRigidBody(hkpRigidBody* body);
    void removeRigidBody(int i);
    void addConstraint(hkpConstraintInstance* constraint);
    void addAction(hkpAction* action);
    void addPhantom(hkpPhantom* phantom);

    std::vector<hkpRigidBody*> const& getRigidBodies() const { return m_rigidBodies; }
    std::vector<hkpConstraintInstance*> const& getConstraints() const { return m_constraints; }
    std::vector<hkpAction*> const& getActions() const { return m_actions; }
    std::vector<hkpPhantom*> const& getPhantoms() const { return m_phantoms; }

    char const* getName() const { return m_name.c_str(); }
    void setName(char const* name) { m_name = name ? name : ""; }
    bool isActive() const { return m_active; }
    void setActive(bool active) { m_active = active; }

private:
    std::vector<hkpRigidBody*> m_rigidBodies;
    std::vector<hkpConstraintInstance*> m_constraints;
    std::vector<hkpAction*> m_actions;
    std::vector<hkpPhantom*> m_phantoms;
    std::string m_name;
    bool m_active = true;
};
