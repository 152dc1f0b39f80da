#pragma once
#include "behaviour/hkbModifier.h"

class hkbPoweredRagdollModifier;
class hkbRigidBodyRagdollModifier;

// Drives the character's ragdoll towards the graph's pose through its powered and its rigid-body
// modifier (each while enabled), putting the ragdoll into the context's world on activation and
// taking it out on deactivation when asked to.
class hkbRagdollDriverModifier : public hkbModifier
{
public:
    // Takes a reference to each.
    hkbRagdollDriverModifier(hkbPoweredRagdollModifier* powered, hkbRigidBodyRagdollModifier* rigidBody);
    ~hkbRagdollDriverModifier() override;

    bool m_addRagdollToWorld = true;
    bool m_removeRagdollFromWorld = true;

    hkbPoweredRagdollModifier* getPoweredRagdollModifier() const { return m_powered; }
    hkbRigidBodyRagdollModifier* getRigidBodyRagdollModifier() const { return m_rigidBody; }

    hkbRagdollDriverModifier* clone(hkbNodeCloneMap& map) const override;
    void activate(hkbContext const& context) override;
    void update(hkbContext const& context, hkReal timestep) override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;
    void deactivate(hkbContext const& context) override;

private:
    hkbPoweredRagdollModifier* m_powered;
    hkbRigidBodyRagdollModifier* m_rigidBody;
};
