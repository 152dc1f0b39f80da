#pragma once
#include "hkbase/hkBaseTypes.h"

class hkbGeneratorOutput;
struct hkbContext;
struct ZKBlendingTransitionEffectGenerateSetup;

// The blending transition effect's output: the to-generator's output (the first child output) blended
// over the from-generator's (the second) by the setup's weight, then optionally the world-from-model taken
// from the to-generator, or turned toward the end direction and moved toward the end position by that weight.
class ZKBlendingTransitionEffectUtils
{
public:
    static void generateInternal(ZKBlendingTransitionEffectGenerateSetup const& setup,
                                 hkbContext const& context, hkbGeneratorOutput const* const* childOutputs,
                                 hkbGeneratorOutput& output, int numChildren);

private:
    static void interpolateDirection(ZKBlendingTransitionEffectGenerateSetup const& setup,
                                     hkbGeneratorOutput& output);
    static void interpolatePosition(ZKBlendingTransitionEffectGenerateSetup const& setup,
                                    hkbContext const& context, hkbGeneratorOutput& output);
};
