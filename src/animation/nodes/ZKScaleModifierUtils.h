#pragma once
#include "hkbase/hkBaseTypes.h"

class ZKScaleModifier;
class hkaRagdollInstance;
class hkbBehaviorGraph;
class hkQsTransform;

// Gives a character's graph its scale modifier, and sets a ragdoll up once at the character's scale.
class ZKScaleModifierUtils
{
public:
    // A new modifier named "zkScaleModifier" with this scale and every other member at its default; the
    // caller holds its one reference.
    static ZKScaleModifier* createZKScaleModifier(hkReal scale);
    // The graph's own scale modifier (the last one found, leaves first) with its scale set, left where it is.
    // Else a new one: unless leaveGraph, put over the graph's root and owned by the graph; with leaveGraph,
    // the caller holds its one reference. Null for a graph without a root.
    static ZKScaleModifier* addZKScaleModifierToBehavior(hkbBehaviorGraph* graph, hkReal scale,
                                                         bool leaveGraph);
};
