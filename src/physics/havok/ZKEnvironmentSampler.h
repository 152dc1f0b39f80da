#pragma once
#include "core/math/ZKUVector3.h"
#include "physics/havok/ZKHavokWorldRayCast.h"
#include "physics/havok/ZKSurfaceSample.h"

#include <array>

// The ground ahead of an animal as up to five stretches of one slope and surface each, probed
// straight down on the terrain layer step by step from a start distance out to a range. Where an
// obstacle stands in the way the probe climbs over it by the probe height at a time, at most
// kMaxRaises times per step; an obstacle higher than that (a cliff, a wall) ends the walk there,
// as animals meet them in play.
class ZKEnvironmentSampler
{
public:
    static constexpr int kSampleCount = 5;
    static constexpr int kMaxRaises = 16;
    // The height reported when a probe finds no ground.
    static constexpr float kNoGroundHeight = -1000.0f;

    ZKEnvironmentSampler(hkpWorld& world, IZKEntityMgr const& entities, float startDistance,
                         float probeHeight, float stepLength, float range, float riseAngle, float steepAngle);

    // Samples from position along the horizontal direction; true when the five samples are those
    // of the last update. A probe that finds no ground at all keeps the last samples and answers
    // false.
    bool update(ZKUVector3 const& position, ZKUVector3 const& direction);
    ZKSurfaceSample const& getSurfaceProbe(int index) const
    {
        return mSamples[static_cast<std::size_t>(index)];
    }

private:
    using Samples = std::array<ZKSurfaceSample, kSampleCount>;

    // The distance from `from` to the first hit ahead within length, or fallback.
    float distanceAhead(ZKUVector3 const& from, ZKUVector3 const& direction, float length, float fallback);
    int slopeOf(float height, float rise) const;

    ZKHavokWorldRayCast mRays;
    float mStartDistance;
    float mProbeHeight;
    float mStepLength;
    float mRange;
    float mRiseThreshold;
    float mSteepThreshold;
    Samples mSamples{};
    IZKWorldRayCast::Hits mHits;
};
