#pragma once
#include "hkbase/hkBaseTypes.h"

class hkQsTransform;

// Blends of sampled local poses, bone by bone; output may be one of the inputs.
class hkaPoseBlend
{
public:
    // out = a towards b by weight (0: a, 1: b).
    static void blend(int numBones, hkQsTransform const* a, hkQsTransform const* b, hkReal weight,
                      hkQsTransform* out);
    // As blend, with weight scaled per bone by boneWeights (0 keeps a bone of a); a bone past
    // numBoneWeights keeps a.
    static void blendMasked(int numBones, hkQsTransform const* a, hkQsTransform const* b, hkReal weight,
                            hkReal const* boneWeights, int numBoneWeights, hkQsTransform* out);
    // Adds a difference pose onto base by weight: the translation is added, the rotation is turned
    // further in the bone's own frame and the scale multiplied, each by the weighted part.
    static void addAdditive(int numBones, hkQsTransform const* base, hkQsTransform const* additive,
                            hkReal weight, hkQsTransform* out);
};
