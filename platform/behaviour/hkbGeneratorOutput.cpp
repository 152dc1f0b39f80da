/*
 * Starts an output as identity transforms with every track off, and switches a used one off again
 * by flags and weights alone.
 */
#include "behaviour/hkbGeneratorOutput.h"

hkbGeneratorOutput::hkbGeneratorOutput(int numPoseLocal)
    : m_poseLocal(static_cast<std::size_t>(numPoseLocal > 0 ? numPoseLocal : 0))
{
    m_worldFromModel.setIdentity();
    for (hkQsTransform& bone : m_poseLocal)
        bone.setIdentity();
}

void hkbGeneratorOutput::clearTrackWeights()
{
    for (hkReal& weight : m_trackWeights)
        weight = 0.0f;
    m_ragdollControls.m_poweredOn = false;
    m_ragdollControls.m_rigidBodyOn = false;
}
