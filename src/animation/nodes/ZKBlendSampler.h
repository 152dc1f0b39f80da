#pragma once
#include "animkit/hkQsTransform.h"
#include "hkbase/hkVector4.h"

#include <vector>

class hkbBlenderGenerator;
class hkbGenerator;
struct hkbContext;

// What the sample generators share: playing a parametric blend offline at evenly spaced parameter values,
// checking that a child is such a blend, and choosing and limiting blend weights.
class ZKBlendSampler
{
public:
    // A weight that was never chosen.
    static constexpr hkReal kBlendWeightNotValid = -1.0f;

    // Plays the blend on a stand-in character (the context character's setup, identity placement) in a graph
    // of its own, once per parameter value from its minimum cyclic parameter on by step, each for fraction
    // of its cycle. Appends per sample where the character ends up and the length of the cycle.
    static void sample(hkbContext const& context, hkbBlenderGenerator& blend, int numSamples, hkReal step,
                       hkReal fraction, std::vector<hkQsTransform>& placements, std::vector<hkReal>& durations);
    // Null when the child is a synchronised parametric blend; otherwise the reason, with notABlend when it
    // is no blend at all.
    static char const* findBlendInvalidity(hkbGenerator const* child, char const* notABlend);
    // new, or a step of maxDelta from a valid old weight toward it, within [0, 1].
    static hkReal clampBlendWeight(hkReal oldWeight, hkReal newWeight, hkReal maxDelta);
    // The up component of the normalised a x b: its sign tells on which side of b a lies.
    static hkReal side(hkVector4 const& a, hkVector4 const& b);
};
