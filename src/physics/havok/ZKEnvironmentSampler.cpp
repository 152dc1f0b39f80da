/*
 * Walks over the terrain from a position in one direction, casting a ray down at each step, and
 * condenses the steps into a few runs of slope, surface type and length. Obstacles in the way are
 * climbed by raising the probe. mHits is scratch space shared by the casts and is cleared before
 * each one.
 */
#include "physics/havok/ZKEnvironmentSampler.h"

#include "core/math/FloatEqual.h"

#include <cmath>

// The angles are in radians and become height differences per step, so slopeOf needs no division:
// 45 degrees with a step of 0.5 gives a threshold of 0.5.
ZKEnvironmentSampler::ZKEnvironmentSampler(hkpWorld& world, IZKEntityMgr const& entities, float startDistance,
                                           float probeHeight, float stepLength, float range, float riseAngle,
                                           float steepAngle)
    : mRays(world, entities), mStartDistance(startDistance), mProbeHeight(probeHeight),
      mStepLength(stepLength), mRange(range), mRiseThreshold(std::tan(riseAngle) * stepLength),
      mSteepThreshold(std::tan(steepAngle) * stepLength)
{
}

// The fallback marks a miss. The ray covers length only if direction is a unit vector.
float ZKEnvironmentSampler::distanceAhead(ZKUVector3 const& from, ZKUVector3 const& direction, float length,
                                          float fallback)
{
    mHits.clear();
    mRays.castRay(kCollisionLayerTerrain, from, from + direction * length, &mHits);
    return mHits.empty() ? fallback : (mHits.front().position - from).length();
}

int ZKEnvironmentSampler::slopeOf(float height, float rise) const
{
    // Tested first because a rise computed from the no-ground height means nothing. The steep
    // tests precede the gentle ones since a steep rise passes both.
    if (std::fabs(height - kNoGroundHeight) <= kEpsilon)
    {
        return kSlopeNoGround;
    }
    if (rise > mSteepThreshold)
    {
        return kSlopeRisingSteeply;
    }
    if (rise > mRiseThreshold)
    {
        return kSlopeRising;
    }
    if (rise < -mSteepThreshold)
    {
        return kSlopeFallingSteeply;
    }
    return rise < -mRiseThreshold ? kSlopeFalling : kSlopeLevel;
}

bool ZKEnvironmentSampler::update(ZKUVector3 const& position, ZKUVector3 const& direction)
{
    ZKUVector3 const up(0.0f, 1.0f, 0.0f);
    ZKUVector3 probe = position + direction * mStartDistance + up * mProbeHeight;
    float obstacle = distanceAhead(probe, direction, mRange, mRange);
    Samples samples{};
    int current = 0;
    float covered = 0.0f;
    float previousHeight = position.y;
    bool first = true;
    // A step of zero would never advance covered, and the loop would not end.
    bool walking = mStepLength > 0.0f;
    while (walking && covered < mRange)
    {
        mHits.clear();
        mRays.castRay(kCollisionLayerTerrain, probe, probe - up * mRange, &mHits);
        if (mHits.empty())
        {
            // Leaves mSamples as it was, so the previous profile survives a gap in the ground.
            return false;
        }
        float const height = mHits.front().position.y;
        float const rise = first ? 0.0f : height - previousHeight;
        previousHeight = height;
        ZKSurfaceSample const sample{slopeOf(height, rise), mHits.front().surfaceType,
                                     first ? mStartDistance : mStepLength};
        if (first)
        {
            samples[0] = sample;
        }
        else if (sample == samples[static_cast<std::size_t>(current)])
        {
            samples[static_cast<std::size_t>(current)].length += mStepLength;
        }
        else if (++current < kSampleCount)
        {
            samples[static_cast<std::size_t>(current)] = sample;
        }
        else
        {
            // All runs are used up; the walk ends here with the ones gathered so far.
            break;
        }
        covered += mStepLength;
        int raises = 0;
        // The next step would reach the obstacle, so the probe climbs until the way is clear or
        // the raises run out.
        while (covered >= obstacle && covered < mRange)
        {
            if (++raises > kMaxRaises)
            {
                walking = false;
                break;
            }
            probe = probe + up * mProbeHeight;
            float const ahead = distanceAhead(probe, direction, mStepLength + mRange - covered, -1.0f);
            // covered already includes the step the probe has yet to take, hence the subtraction:
            // with covered 2, step 0.5 and a hit 3 ahead, the probe stands at 1.5 and the obstacle
            // at 4.5.
            obstacle = ahead < 0.0f ? mRange : covered + ahead - mStepLength;
        }
        probe = probe + direction * mStepLength;
        first = false;
    }
    // Compared before the old profile is overwritten.
    bool const unchanged = samples == mSamples;
    mSamples = samples;
    return unchanged;
}
