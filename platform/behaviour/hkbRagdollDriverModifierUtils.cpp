/*
 * Decides whether a behaviour graph needs a ragdoll driver and, if so, builds one and makes it the
 * new root. The decision rests on a walk over the graph's nodes that notes whether a driver and
 * whether ragdoll controls are present. Sitting above the old root, the driver receives the
 * controls that modifiers further down have written into the output.
 */
#include "behaviour/hkbRagdollDriverModifierUtils.h"

#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbCharacter.h"
#include "behaviour/hkbModifierGenerator.h"
#include "behaviour/hkbPoweredRagdollControlsModifier.h"
#include "behaviour/hkbPoweredRagdollModifier.h"
#include "behaviour/hkbRagdollController.h"
#include "behaviour/hkbRagdollDriverModifier.h"
#include "behaviour/hkbRigidBodyRagdollControlsModifier.h"
#include "behaviour/hkbRigidBodyRagdollModifier.h"
#include "behaviour/hkbUtils.h"

hkbRagdollDriverModifier* hkbRagdollDriverModifierUtils::createRagdollDriverModifier(hkInt32 floorRaycastLayer)
{
    auto* powered = new hkbPoweredRagdollModifier();
    powered->setName("poweredRagdollModifier");
    powered->m_floorRaycastLayer = floorRaycastLayer;
    powered->m_controlData.m_maxForce = 100.0f;
    auto* rigidBody = new hkbRigidBodyRagdollModifier();
    rigidBody->setName("rigidBodyRagdollModifier");
    auto* driver = new hkbRagdollDriverModifier(powered, rigidBody);
    driver->setName("ragdollDriverModifier");
    // The driver's constructor took its own references, so dropping the creation references leaves
    // it as the owner of both modifiers.
    powered->removeReference();
    rigidBody->removeReference();
    return driver;
}

hkbRagdollDriverModifierUtils::RagdollNodesFound hkbRagdollDriverModifierUtils::findRagdollNodes(
    hkbBehaviorGraph const& graph)
{
    RagdollNodesFound found;
    std::vector<hkbGenerator*> nodes;
    hkbUtils::collectNodesLeafFirst(graph.getRootGenerator(), 0, nodes);
    for (hkbGenerator* node : nodes)
        if (auto* wrapper = dynamic_cast<hkbModifierGenerator*>(node))
        {
            // Modifiers are not generators, so they are reached through the generator that wraps
            // them. A wrapper with a null modifier counts as neither kind, since dynamic_cast of
            // null gives null.
            hkbModifier* modifier = wrapper->getModifier();
            found.m_driver = found.m_driver || dynamic_cast<hkbRagdollDriverModifier*>(modifier);
            found.m_controls = found.m_controls || dynamic_cast<hkbPoweredRagdollControlsModifier*>(modifier) ||
                               dynamic_cast<hkbRigidBodyRagdollControlsModifier*>(modifier);
        }
    return found;
}

bool hkbRagdollDriverModifierUtils::hasRagdollDriver(hkbBehaviorGraph const& graph)
{
    return findRagdollNodes(graph).m_driver;
}

bool hkbRagdollDriverModifierUtils::addRagdollDriverModifierToBehavior(hkbCharacter* character, hkbBehaviorGraph* graph,
                                                                      hkInt32 floorRaycastLayer, bool force)
{
    if (!graph || !graph->getRootGenerator())
        return false;
    RagdollNodesFound const found = findRagdollNodes(*graph);
    // Without force, only controls with no driver go on from here. A graph that has both, or has
    // no controls, returns with the character's controller untouched.
    if (!force && !(found.m_controls && !found.m_driver))
        return false;
    // This comes before the driver check so that force on a graph with its own driver still
    // switches the controller off, although the result is then false.
    if (character && character->getRagdollController())
        character->getRagdollController()->setControllerEnabled(false);
    if (found.m_driver)
        return false;
    hkbRagdollDriverModifier* driver = createRagdollDriverModifier(floorRaycastLayer);
    // The wrapper is built around the old root before it takes that root's place, which keeps the
    // whole former graph below the driver.
    auto* wrapper = new hkbModifierGenerator(graph->getRootGenerator(), driver);
    driver->removeReference();
    graph->setRootGenerator(wrapper);
    wrapper->removeReference();
    return true;
}
