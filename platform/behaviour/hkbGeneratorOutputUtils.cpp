/*
 * Copies and blends whole generator outputs, writing into an output the caller owns. Both
 * operations go over the world-from-model transform, the pose, the track weights and the ragdoll
 * controls, and stop at the shorter pose. A weight of 0 or less marks a track as absent.
 */
#include "behaviour/hkbGeneratorOutputUtils.h"

#include "animkit/hkaPoseBlend.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <algorithm>

// One transform for world-from-model plus one per bone: 30 bones give 31 transforms, and a
// negative count gives 1.
int hkbGeneratorOutputUtils::computeStandardTrackBufferSizeBytes(int numPoseLocal)
{
    return static_cast<int>(sizeof(hkQsTransform)) * (1 + std::max(numPoseLocal, 0));
}

void hkbGeneratorOutputUtils::copyGeneratorOutput(hkbGeneratorOutput const& from, hkbGeneratorOutput& to)
{
    to.getWorldFromModel() = from.getWorldFromModel();
    int const bones = std::min(from.getNumPoseLocal(), to.getNumPoseLocal());
    std::copy(from.getPoseLocal(), from.getPoseLocal() + bones, to.accessPoseLocal());
    for (int track = 0; track < hkbGeneratorOutput::NUM_STANDARD_TRACKS; ++track)
        to.setTrackWeight(track, from.getTrackWeight(track));
    to.accessRagdollControls() = from.getRagdollControls();
}

void hkbGeneratorOutputUtils::blendOutputs(hkbGeneratorOutput& out, hkbGeneratorOutput const& b, hkReal weight)
{
    hkReal const t = std::clamp(weight, 0.0f, 1.0f);
    for (int track = 0; track < hkbGeneratorOutput::NUM_STANDARD_TRACKS; ++track)
    {
        hkReal const wa = out.getTrackWeight(track);
        hkReal const wb = b.getTrackWeight(track);
        if (wb <= 0.0f)
            continue;
        // An absent track holds no meaningful transform to start from, so b's is taken whole, even
        // at weight 0.
        hkReal const toward = wa <= 0.0f ? 1.0f : t;
        if (track == hkbGeneratorOutput::TRACK_WORLD_FROM_MODEL)
        {
            hkQsTransform blended;
            blended.setInterpolate(out.getWorldFromModel(), b.getWorldFromModel(), toward);
            out.getWorldFromModel() = blended;
        }
        else
        {
            int const bones = std::min(out.getNumPoseLocal(), b.getNumPoseLocal());
            hkaPoseBlend::blend(bones, out.getPoseLocal(), b.getPoseLocal(), toward, out.accessPoseLocal());
        }
        // With wa 1, wb 0.5 and t 0.25 the weight becomes 0.875; with wa 0 it becomes wb, not
        // scaled by t.
        out.setTrackWeight(track, wa <= 0.0f ? wb : wa + (wb - wa) * t);
    }
    // Control data does not blend: the heavier side's holds.
    hkbGeneratorOutput::RagdollControls& controls = out.accessRagdollControls();
    hkbGeneratorOutput::RagdollControls const& other = b.getRagdollControls();
    // Controls only b has are taken at any t; when both have them, b's win from t 0.5 up.
    if (other.m_poweredOn && (!controls.m_poweredOn || t >= 0.5f))
    {
        controls.m_poweredOn = true;
        controls.m_powered = other.m_powered;
    }
    if (other.m_rigidBodyOn && (!controls.m_rigidBodyOn || t >= 0.5f))
    {
        controls.m_rigidBodyOn = true;
        controls.m_rigidBody = other.m_rigidBody;
    }
}
