#pragma once
#include "hkbase/hkBaseTypes.h"

class hkQsTransform;
struct hkaAnnotationTrack;

// A clip: its duration, key frames per transform track (translation, rotation and scale) and per
// float track, and annotation tracks. Key times of a track are finite, ascending and inside the
// duration. Between keys a track blends linearly (rotations by normalised quaternion blend along
// the shorter arc); before its first key it holds the first, after its last the last. Sampling
// allocates nothing. Plain data: whoever made the clip owns its arrays.
struct hkaAnimation
{
    struct TransformTrack
    {
        hkReal* m_times = nullptr;
        hkQsTransform* m_keys = nullptr;
        hkInt32 m_numKeys = 0;
    };
    struct FloatTrack
    {
        hkReal* m_times = nullptr;
        hkReal* m_values = nullptr;
        hkInt32 m_numKeys = 0;
    };

    char const* m_name = nullptr;
    hkReal m_duration = 0.0f;
    TransformTrack* m_transformTracks = nullptr;
    hkInt32 m_numberOfTransformTracks = 0;
    FloatTrack* m_floatTracks = nullptr;
    hkInt32 m_numberOfFloatTracks = 0;
    hkaAnnotationTrack* m_annotationTracks = nullptr;
    hkInt32 m_numAnnotationTracks = 0;
    // How the clip moves the character: its placement at each time relative to the model frame it
    // started in. Null: the clip plays in place.
    TransformTrack* m_extractedMotion = nullptr;

    // Every track at time, clamped into [0, duration]: one transform per transform track (identity
    // for a track without keys) and one float per float track (0 without keys).
    void sampleTracks(hkReal time, hkQsTransform* transformsOut, hkReal* floatsOut) const;
    void sampleTransformTrack(int track, hkReal time, hkQsTransform& out) const;
    hkReal sampleFloatTrack(int track, hkReal time) const;
    // The extracted motion at time (identity for a clip in place).
    void sampleExtractedMotion(hkReal time, hkQsTransform& out) const;

private:
    hkReal clampTime(hkReal time) const;
    void sampleKeys(TransformTrack const& keys, hkReal time, hkQsTransform& out) const;
};
