/*
 * Runs two ragdoll modifiers as one node, passing each activate, update, modify and deactivate
 * call on to the powered one first and then to the rigid-body one. Around that it manages the
 * ragdoll's place in the physics world: it goes in before the two are activated and comes out
 * after they are deactivated.
 */
#include "behaviour/hkbRagdollDriverModifier.h"

#include "behaviour/hkbContext.h"
#include "behaviour/hkbNodeCloneMap.h"
#include "behaviour/hkbPoweredRagdollModifier.h"
#include "behaviour/hkbRagdollUtils.h"
#include "behaviour/hkbRigidBodyRagdollModifier.h"
#include "physkit/hkaRagdollInstance.h"

hkbRagdollDriverModifier::hkbRagdollDriverModifier(hkbPoweredRagdollModifier* powered,
                                                   hkbRigidBodyRagdollModifier* rigidBody)
    : m_powered(powered)
    , m_rigidBody(rigidBody)
{
    // Both pointers are used unchecked here and in the calls below, so neither may be null. The
    // destructor gives these references back.
    m_powered->addReference();
    m_rigidBody->addReference();
}

hkbRagdollDriverModifier::~hkbRagdollDriverModifier()
{
    m_powered->removeReference();
    m_rigidBody->removeReference();
}

hkbRagdollDriverModifier* hkbRagdollDriverModifier::clone(hkbNodeCloneMap& map) const
{
    hkbPoweredRagdollModifier* powered = map.getClone(m_powered);
    hkbRigidBodyRagdollModifier* rigidBody = map.getClone(m_rigidBody);
    // The constructor dereferences both modifiers, so a missing clone has to end the cloning here.
    if (!powered || !rigidBody)
        return nullptr;
    auto* copy = new hkbRagdollDriverModifier(powered, rigidBody);
    copy->m_enable = m_enable;
    copy->m_addRagdollToWorld = m_addRagdollToWorld;
    copy->m_removeRagdollFromWorld = m_removeRagdollFromWorld;
    return copy;
}

void hkbRagdollDriverModifier::activate(hkbContext const& context)
{
    hkaRagdollInstance* ragdoll = hkbRagdollUtils::getRagdoll(context);
    // A ragdoll that is already in a world stays where it is.
    if (m_addRagdollToWorld && ragdoll && context.m_world && !ragdoll->getWorld())
        ragdoll->addToWorld(context.m_world, true);
    m_powered->activate(context);
    m_rigidBody->activate(context);
}

void hkbRagdollDriverModifier::update(hkbContext const& context, hkReal timestep)
{
    // Updates ignore m_enable, so a modifier switched on between update and modify already has its
    // timestep.
    m_powered->update(context, timestep);
    m_rigidBody->update(context, timestep);
}

void hkbRagdollDriverModifier::modify(hkbContext const& context, hkbGeneratorOutput& output)
{
    // The modifiers' own modify methods do not look at m_enable, so it has to be tested here.
    if (m_powered->m_enable)
        m_powered->modify(context, output);
    if (m_rigidBody->m_enable)
        m_rigidBody->modify(context, output);
}

void hkbRagdollDriverModifier::deactivate(hkbContext const& context)
{
    m_powered->deactivate(context);
    m_rigidBody->deactivate(context);
    hkaRagdollInstance* ragdoll = hkbRagdollUtils::getRagdoll(context);
    if (m_removeRagdollFromWorld && ragdoll && ragdoll->getWorld())
        ragdoll->removeFromWorld();
}
