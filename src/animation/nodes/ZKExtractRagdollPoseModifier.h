#pragma once
#include "behaviour/hkbModifier.h"

// Puts the ragdoll's current pose into the graph's output (bones without a body keep the
// output's), and by its mode the ragdoll's placement (compute) or the character's (use input).
// An output without a pose, or a character without a ragdoll, is left as it is.
class ZKExtractRagdollPoseModifier : public hkbModifier
{
public:
    ZKExtractRagdollPoseModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

    hkInt8 m_computeWorldFromModelMode = 0;
};
