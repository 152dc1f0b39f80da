/*
 * Plays a parametric blend at a row of parameter values and records the resulting placement and
 * cycle length for each. Every sample is a full activate, update, generate and deactivate round on
 * a private graph, character and event queue. The smaller helpers check that a child is fit for
 * such sampling, limit how fast a weight may change and tell on which side a vector lies.
 */
#include "animation/nodes/ZKBlendSampler.h"

#include "animation/nodes/ZKNodeMath.h"
#include "animation/nodes/ZKSampleCharacter.h"
#include "behaviour/hkbBehaviorGraph.h"
#include "behaviour/hkbBlenderGenerator.h"
#include "behaviour/hkbClipGenerator.h"
#include "behaviour/hkbContext.h"
#include "behaviour/hkbEventQueue.h"
#include "behaviour/hkbGeneratorOutput.h"

#include <cmath>

// Sample i uses the minimum plus i steps: from -1 with step 0.5, five samples reach 1. The blend's
// own m_blendParameter is overwritten and not put back.
void ZKBlendSampler::sample(hkbContext const& context, hkbBlenderGenerator& blend, int numSamples, hkReal step,
                            hkReal fraction, std::vector<hkQsTransform>& placements, std::vector<hkReal>& durations)
{
    ZKSampleCharacter character(context.m_character ? context.m_character->getSetup() : nullptr);
    hkbContext own = context;
    own.m_character = &character;
    own.m_behavior = nullptr;
    hkbBehaviorGraphData const noData;
    hkbBehaviorGraph graph(&blend, context.m_behavior ? context.m_behavior->getData() : noData);
    hkbGeneratorOutput output(character.getNumBones());
    hkbEventQueue queue(hkbEventQueue::kTemporaryCapacity);
    hkReal parameter = blend.m_minCyclicBlendParameter;
    for (int i = 0; i < numSamples; ++i, parameter += step)
    {
        blend.m_blendParameter = parameter;
        output.clearTrackWeights();
        // Starting each sample from identity keeps one sample's motion out of the next placement.
        output.getWorldFromModel().setIdentity();
        graph.activate(own);
        // A step of nothing brings the cycle's length up to date for this parameter.
        graph.update(own, 0.0f, queue);
        hkReal const duration = blend.getSyncInfo().getDuration();
        graph.update(own, duration * fraction, queue);
        graph.generate(own, output);
        graph.deactivate(own);
        queue.clear();
        placements.push_back(output.getWorldFromModel());
        durations.push_back(duration);
    }
}

// A null child also yields notABlend, since the cast of null is null.
char const* ZKBlendSampler::findBlendInvalidity(hkbGenerator const* child, char const* notABlend)
{
    auto const* blend = dynamic_cast<hkbBlenderGenerator const*>(child);
    if (!blend)
        return notABlend;
    if (!(blend->m_flags & hkbBlenderGenerator::FLAG_SYNC))
        return "Children must be synched";
    if (!(blend->m_flags & hkbBlenderGenerator::FLAG_PARAMETRIC_BLEND))
        return "Must be a parametric blend";
    return nullptr;
}

// Old 0.2, new 0.9 and maxDelta 0.1 give 0.3. Only such a limited step is clamped; a new weight
// within reach, or after an invalid old one, is returned as it is.
hkReal ZKBlendSampler::clampBlendWeight(hkReal oldWeight, hkReal newWeight, hkReal maxDelta)
{
    if (oldWeight == kBlendWeightNotValid || !(std::fabs(newWeight - oldWeight) > maxDelta))
        return newWeight;
    hkReal const stepped = newWeight > oldWeight ? oldWeight + maxDelta : oldWeight - maxDelta;
    return ZKNodeMath::clamp(stepped, 0.0f, 1.0f);
}

hkReal ZKBlendSampler::side(hkVector4 const& a, hkVector4 const& b)
{
    return ZKNodeMath::normalized(ZKNodeMath::cross(a, b)).y;
}
