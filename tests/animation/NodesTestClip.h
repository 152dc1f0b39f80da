#pragma once
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbClipGenerator.h"

// A clip of the given length that carries the character `forward` metres along its model z and turns it
// `degrees` about y (toward +x), evenly over the clip, with its root bone held at the reference pose.
struct NodesTestClip
{
    NodesTestClip(hkReal duration, hkReal forward, hkReal degrees = 0.0f)
    {
        times[1] = duration;
        motionKeys[1].m_translation = {0.0f, 0.0f, forward, 0.0f};
        motionKeys[1].m_rotation.setAxisAngle({0.0f, 1.0f, 0.0f, 0.0f}, degrees * 0.0174533f);
        clip.m_duration = duration;
        clip.m_transformTracks = &rootTrack;
        clip.m_numberOfTransformTracks = 1;
        clip.m_extractedMotion = &motion;
        binding.m_numberOfSkeletonBones = 1;
        binding.m_animation = &clip;
        binding.m_transformTrackToBoneIndices = boneIndices;
        binding.m_numTransformTrackToBoneIndices = 1;
        control = new hkaDefaultAnimationControl(&binding);
    }
    ~NodesTestClip() { control->removeReference(); }
    NodesTestClip(NodesTestClip const&) = delete;
    NodesTestClip& operator=(NodesTestClip const&) = delete;

    // Plays this clip through the graph's clip generator.
    void bind(hkbClipGenerator* generator) const { generator->setAnimationControl(control); }

    hkReal times[2] = {0.0f, 0.0f};
    hkQsTransform rootKeys[2];
    hkQsTransform motionKeys[2];
    hkaAnimation::TransformTrack rootTrack{times, rootKeys, 2};
    hkaAnimation::TransformTrack motion{times, motionKeys, 2};
    hkaAnimation clip;
    hkInt16 boneIndices[1] = {0};
    hkaAnimationBinding binding;
    hkaDefaultAnimationControl* control;
};
