#pragma once
#include "animkit/hkQsTransform.h"
#include "behaviour/hkbModifier.h"
#include "behaviour/hkbPoweredRagdollControlData.h"

#include <vector>

class hkaRagdollInstance;

// Turns the powered joints of the character's ragdoll towards the pose it receives, which passes
// on unchanged. The joints' position motors take the control data (the output's powered ragdoll
// controls when a controls modifier below handed some up, else its own). floorRaycastLayer is the layer of the rays that find the floor under the ragdoll
// (-1: none).
class hkbPoweredRagdollModifier : public hkbModifier
{
public:
    hkInt32 m_floorRaycastLayer = -1;
    hkbPoweredRagdollControlData m_controlData;

    hkbPoweredRagdollModifier* clone(hkbNodeCloneMap& map) const override;
    void modify(hkbContext const& context, hkbGeneratorOutput& output) override;

private:
    static void applyControlData(hkaRagdollInstance& ragdoll, hkbPoweredRagdollControlData const& data);

    std::vector<hkQsTransform> m_ragdollPose;
};
