#pragma once
#include "hkbase/hkBaseTypes.h"

class hkbBehaviorGraph;
class hkbCharacter;
class hkbRagdollDriverModifier;

// Puts a ragdoll driver into a graph.
class hkbRagdollDriverModifierUtils
{
public:
    // A driver named "ragdollDriverModifier" that adds and removes the ragdoll, over a powered
    // modifier "poweredRagdollModifier" (its floor layer set, its maximum force 100) and a
    // rigid-body modifier "rigidBodyRagdollModifier". One reference for the caller.
    static hkbRagdollDriverModifier* createRagdollDriverModifier(hkInt32 floorRaycastLayer);
    // When the graph holds ragdoll controls modifiers but no driver, or with force, the
    // character's ragdoll controller gives way to the graph and, unless the graph has a driver
    // already, a new one wraps the graph's root. Returns whether a driver was added.
    static bool addRagdollDriverModifierToBehavior(hkbCharacter* character, hkbBehaviorGraph* graph,
                                                   hkInt32 floorRaycastLayer, bool force);
    static bool hasRagdollDriver(hkbBehaviorGraph const& graph);

private:
    struct RagdollNodesFound
    {
        bool m_driver = false;
        bool m_controls = false;
    };
    static RagdollNodesFound findRagdollNodes(hkbBehaviorGraph const& graph);
};
