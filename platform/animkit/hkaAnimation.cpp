/*
 * Samples a clip's key frames at a given time. Each request clamps the time, finds the key at or
 * before it and the fraction towards the next, then blends the two keys or copies one. Transform
 * tracks and extracted motion share sampleKeys, while float tracks repeat the same steps on plain
 * numbers. Nothing is cached between calls, so times may be asked for in any order.
 */
#include "animkit/hkaAnimation.h"

#include "animkit/hkQsTransform.h"

#include <algorithm>

namespace
{
// The key before time and the blend towards the next one.
struct hkaAnimationSegment
{
    int key;
    hkReal blend;
};

// upper_bound finds the first key strictly later than time, so the one before it is the segment's
// start; among keys of equal time the last wins. With times 0, 1, 3 and time 2, it returns key 1
// and blend 0.5.
hkaAnimationSegment hkaAnimationFindSegment(hkReal const* times, int numKeys, hkReal time)
{
    hkReal const* after = std::upper_bound(times, times + numKeys, time);
    if (after == times)
        return {0, 0.0f};
    int const key = static_cast<int>(after - times) - 1;
    if (key >= numKeys - 1)
        return {numKeys - 1, 0.0f};
    hkReal const span = times[key + 1] - times[key];
    return {key, span > 0.0f ? (time - times[key]) / span : 0.0f};
}
} // namespace

// Outputs are indexed by track, not by bone or slot, and need room for the clip's full track
// counts.
void hkaAnimation::sampleTracks(hkReal time, hkQsTransform* transformsOut, hkReal* floatsOut) const
{
    for (int i = 0; i < m_numberOfTransformTracks; ++i)
        sampleTransformTrack(i, time, transformsOut[i]);
    for (int i = 0; i < m_numberOfFloatTracks; ++i)
        floatsOut[i] = sampleFloatTrack(i, time);
}

void hkaAnimation::sampleTransformTrack(int track, hkReal time, hkQsTransform& out) const
{
    sampleKeys(m_transformTracks[track], time, out);
}

void hkaAnimation::sampleExtractedMotion(hkReal time, hkQsTransform& out) const
{
    if (m_extractedMotion)
        sampleKeys(*m_extractedMotion, time, out);
    else
        out.setIdentity();
}

void hkaAnimation::sampleKeys(TransformTrack const& keys, hkReal time, hkQsTransform& out) const
{
    if (keys.m_numKeys == 0)
    {
        out.setIdentity();
        return;
    }
    hkaAnimationSegment const at = hkaAnimationFindSegment(keys.m_times, keys.m_numKeys, clampTime(time));
    // A positive blend is returned only when a next key exists, so this test also keeps key + 1
    // inside the array.
    if (at.blend > 0.0f)
        out.setInterpolate(keys.m_keys[at.key], keys.m_keys[at.key + 1], at.blend);
    else
        out = keys.m_keys[at.key];
}

hkReal hkaAnimation::sampleFloatTrack(int track, hkReal time) const
{
    FloatTrack const& keys = m_floatTracks[track];
    if (keys.m_numKeys == 0)
        return 0.0f;
    hkaAnimationSegment const at = hkaAnimationFindSegment(keys.m_times, keys.m_numKeys, clampTime(time));
    if (at.blend > 0.0f)
        return keys.m_values[at.key] + (keys.m_values[at.key + 1] - keys.m_values[at.key]) * at.blend;
    return keys.m_values[at.key];
}

hkReal hkaAnimation::clampTime(hkReal time) const
{
    // Also turns a NaN time into the start.
    return time > 0.0f ? std::min(time, m_duration) : 0.0f;
}
