#pragma once
#include "hkbase/hkBaseTypes.h"

class ZKScaleModifier;
class hkaRagdollInstance;
class hkbBehaviorGraph;
class hkQsTransform;
class hkpConvexShape;
class hkpRigidBody;
class hkpShape;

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
    // Sets a ragdoll up at this scale, in place, once before it is simulated (scaling twice compounds): the
    // bodies' distances from the root body, their masses, local frames and collision shapes, the skeleton's
    // reference pose from the bodies, and the ragdoll and limited-hinge joints. Shapes of other kinds and
    // other joints stay as they are. worldFromModel is not used.
    static void scaleRagdollInstance(hkaRagdollInstance* ragdoll, hkReal scale,
                                     hkQsTransform& worldFromModel);

private:
    // Convex radii never shrink below this.
    static constexpr hkReal kMinConvexRadius = 0.01f;

    static void scaleBody(hkpRigidBody& body, hkReal scale);
    // A new shape (one reference, the caller's) of the shape at this scale, or null for a kind kept as it is.
    static hkpShape const* createScaledShape(hkpShape const& shape, hkReal scale);
    static hkpConvexShape const* createScaledConvexShape(hkpShape const& shape, hkReal scale);
    static void setReferencePoseFromBodies(hkaRagdollInstance& ragdoll);
    static void scaleJoint(hkaRagdollInstance& ragdoll, int bone, hkReal scale);
};
