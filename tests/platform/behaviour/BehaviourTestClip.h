#pragma once
#include "animkit/hkQsTransform.h"
#include "animkit/hkaAnimation.h"
#include "animkit/hkaAnimationBinding.h"
#include "animphys/hkaDefaultAnimationControl.h"
#include "behaviour/hkbClipGenerator.h"

// A one-bone clip whose bone stands at x = offset + local time, so a pose tells which clip made it
// and at what time; and a clip generator playing it.
struct BehaviourTestClip
{
    BehaviourTestClip(hkReal duration, hkReal offset)
    {
        times[1] = duration;
        keys[0].m_translation.x = offset;
        keys[1].m_translation.x = offset + duration;
        clip.m_duration = duration;
        clip.m_transformTracks = &track;
        clip.m_numberOfTransformTracks = 1;
        binding.m_numberOfSkeletonBones = 1;
        binding.m_animation = &clip;
        binding.m_transformTrackToBoneIndices = boneIndices;
        binding.m_numTransformTrackToBoneIndices = 1;
        generator = new hkbClipGenerator();
        auto* control = new hkaDefaultAnimationControl(&binding);
        generator->setAnimationControl(control);
        control->removeReference();
    }
    ~BehaviourTestClip() { generator->removeReference(); }
    BehaviourTestClip(BehaviourTestClip const&) = delete;
    BehaviourTestClip& operator=(BehaviourTestClip const&) = delete;

    hkReal times[2] = {0.0f, 0.0f};
    hkQsTransform keys[2];
    hkaAnimation::TransformTrack track{times, keys, 2};
    hkaAnimation clip;
    hkInt16 boneIndices[1] = {0};
    hkaAnimationBinding binding;
    hkbClipGenerator* generator;
};
