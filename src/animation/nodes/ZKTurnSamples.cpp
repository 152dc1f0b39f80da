/*
 * Chooses how far to blend a turning animation so that the character ends up facing a target.
 * build turns the blend into a row of facings and durations, convertTargetPtToDirMS supplies the
 * wanted direction, and findBestBlendWeight looks that direction up in the row. Nothing is kept
 * between calls: the caller holds the vectors and the previous error. findInvalidity should pass
 * before build, which divides by numSamples - 1.
 */
#include "animation/nodes/ZKTurnSamples.h"

#include "animation/nodes/ZKBlendSampler.h"
#include "animation/nodes/ZKCommonUtils.h"
#include "animation/nodes/ZKNodeMath.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbObjectArray.h"

#include <cmath>

char const* ZKTurnSamples::findInvalidity(hkbObjectArray const& children, int numSamples)
{
    if (children.empty())
        return "You must have at least one child generator.";
    // Null children are looked for before the count is checked, so two children with one null
    // report the null one. This also means that child 0 exists by the time it is cast.
    for (std::size_t i = 0; i < children.size(); ++i)
        if (!children.get(i))
            return "At least one of the child generators is null.";
    if (children.size() > 1)
        return "Only 1 child generator allowed";
    if (char const* reason = ZKBlendSampler::findBlendInvalidity(dynamic_cast<hkbGenerator const*>(children.get(0)),
                                                                 "Child must be a blender"))
        return reason;
    // Fewer would divide the parameter's range by zero or leave no sample to bracket with.
    if (numSamples < 2)
        return "You need at least two samples.";
    return nullptr;
}

void ZKTurnSamples::build(hkbContext const& context, hkbBlenderGenerator& blend, int numSamples,
                          hkVector4 const& forwardMS, std::vector<hkVector4>& samples, std::vector<hkReal>& durations)
{
    std::vector<hkQsTransform> placements;
    samples.reserve(static_cast<std::size_t>(numSamples));
    durations.reserve(static_cast<std::size_t>(numSamples) + 2);
    // Five samples give a step of 1 / 4, so the parameter runs 0, 0.25, 0.5, 0.75, 1.
    ZKBlendSampler::sample(context, blend, numSamples, 1.0f / static_cast<hkReal>(numSamples - 1), 1.0f, placements,
                           durations);
    // Facings are appended without clearing, so samples must come in empty for its indices to
    // match the parameter steps.
    for (hkQsTransform const& placement : placements)
    {
        hkVector4 facing = placement.m_rotation.rotate(forwardMS);
        facing.w = 0.0f;
        samples.push_back(facing);
    }
}

bool ZKTurnSamples::convertTargetPtToDirMS(hkbContext const& context, hkVector4 const& targetWS,
                                           hkVector4 const& forwardMS, hkReal acceptableErr, hkReal& prevErr,
                                           hkVector4& dirMS)
{
    if (!context.m_character || !ZKCommonUtils::dirToTargetFromRibcage(context, targetWS, dirMS))
        return true;
    dirMS = ZKNodeMath::normalized(ZKNodeMath::horizontal(dirMS));
    hkReal const side = ZKNodeMath::cross(forwardMS, dirMS).y > 0.0f ? 1.0f : -1.0f;
    hkReal const theta = ZKNodeMath::safeAcos(ZKNodeMath::dot(forwardMS, dirMS));
    hkReal const err = ZKNodeMath::kRadToDeg * side * theta;
    // On the first call the change is zero, so the turn cannot count as having passed the target.
    if (prevErr == kNoPreviousError)
        prevErr = err;
    // Takes the short way round the circle: from 170 to -170 the raw change is -340, which becomes
    // 20.
    hkReal delta = err - prevErr;
    if (std::fabs(delta) > 180.0f)
        delta += delta > 0.0f ? -360.0f : 360.0f;
    // The second test needs a falling error whose last step is larger than what remains. From 10
    // to -5 the step of 15 exceeds 5, so it is done; 30 to 20 goes on, but 30 to 10 already ends
    // it.
    bool const done = ZKNodeMath::kRadToDeg * theta < acceptableErr || (delta < 0.0f && std::fabs(delta) > std::fabs(err));
    prevErr = err;
    return done;
}

void ZKTurnSamples::findInterval(std::vector<hkVector4> const& samples, hkVector4 const& dir, int& lo, int& hi)
{
    int const last = static_cast<int>(samples.size()) - 1;
    auto at = [&](int i) -> hkVector4 const& { return samples[static_cast<std::size_t>(i)]; };
    // A direction not strictly inside the first sample snaps to whichever end it faces more
    // closely. lo == hi tells the caller that there is no interval to interpolate.
    if (ZKBlendSampler::side(at(0), dir) >= 0.0f)
    {
        lo = hi = ZKNodeMath::dot(dir, at(0)) > ZKNodeMath::dot(dir, at(last)) ? 0 : last;
        return;
    }
    for (int i = 1; i <= last; ++i)
        if (ZKBlendSampler::side(at(i - 1), dir) <= 0.0f && ZKBlendSampler::side(at(i), dir) >= 0.0f)
        {
            lo = i - 1;
            hi = i;
            return;
        }
    lo = hi = last;
}

void ZKTurnSamples::interpolateWithinInterval(std::vector<hkVector4> const& samples,
                                              std::vector<hkReal> const& durations, hkVector4 const& dir, int lo,
                                              int hi, hkReal& weight, hkReal& duration)
{
    // Indexes durations by the sample count, because durations may be the longer of the two.
    std::size_t const last = samples.size() - 1;
    if (lo == hi)
    {
        weight = lo == 0 ? 0.0f : 1.0f;
        duration = durations[lo == 0 ? 0 : last];
        return;
    }
    hkVector4 const& a = samples[static_cast<std::size_t>(lo)];
    hkVector4 const& b = samples[static_cast<std::size_t>(hi)];
    hkReal const span = 1.0f - ZKNodeMath::dot(a, b);
    // Two samples facing the same way bracket nothing: the lower one.
    hkReal const t = span > 0.0f ? (1.0f - ZKNodeMath::dot(a, dir)) / span : 0.0f;
    // t follows the cosine, not the angle. For samples 90 degrees apart and a direction halfway, t
    // is about 0.29; with lo = 1 and five samples the weight is (1 + 0.29) / 4, about 0.32.
    weight = (static_cast<hkReal>(lo) + t) / static_cast<hkReal>(last);
    hkReal const dLo = durations[static_cast<std::size_t>(lo)];
    duration = dLo + t * (durations[static_cast<std::size_t>(hi)] - dLo);
}

void ZKTurnSamples::findBestBlendWeight(std::vector<hkVector4> const& samples, std::vector<hkReal> const& durations,
                                        hkVector4 const& dir, hkReal& weight, hkReal& duration)
{
    // Too little data leaves weight and duration untouched, so the caller must set them
    // beforehand.
    if (samples.size() < 2 || durations.size() < samples.size())
        return;
    int lo = 0;
    int hi = 0;
    findInterval(samples, dir, lo, hi);
    interpolateWithinInterval(samples, durations, dir, lo, hi, weight, duration);
}
