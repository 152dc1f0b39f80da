/*
 * Combines two local-space poses bone by bone, either by interpolating them or by layering a
 * weighted difference on a base. Bones are independent of one another, so no hierarchy or order is
 * needed, and arrays must hold numBones transforms.
 */
#include "animkit/hkaPoseBlend.h"

#include "animkit/hkQsTransform.h"

void hkaPoseBlend::blend(int numBones, hkQsTransform const* a, hkQsTransform const* b, hkReal weight,
                         hkQsTransform* out)
{
    for (int i = 0; i < numBones; ++i)
        out[i].setInterpolate(a[i], b[i], weight);
}

void hkaPoseBlend::blendMasked(int numBones, hkQsTransform const* a, hkQsTransform const* b, hkReal weight,
                               hkReal const* boneWeights, int numBoneWeights, hkQsTransform* out)
{
    for (int i = 0; i < numBones; ++i)
    {
        // The weights multiply: an overall 0.5 and a bone weight of 0.4 move the bone 0.2 of the
        // way to b. Zero, negative or NaN products copy a.
        hkReal const boneWeight = i < numBoneWeights ? weight * boneWeights[i] : 0.0f;
        if (boneWeight > 0.0f)
            out[i].setInterpolate(a[i], b[i], boneWeight);
        else
            out[i] = a[i];
    }
}

void hkaPoseBlend::addAdditive(int numBones, hkQsTransform const* base, hkQsTransform const* additive,
                               hkReal weight, hkQsTransform* out)
{
    // The identity is the neutral difference, so weighting means moving from it towards the
    // additive transform. At weight 0.5 an additive scale of 1.2 becomes 1.1, and a base scale of
    // 2 ends at 2.2.
    hkQsTransform const none;
    for (int i = 0; i < numBones; ++i)
    {
        hkQsTransform part;
        part.setInterpolate(none, additive[i], weight);
        hkQsTransform sum = base[i];
        sum.m_translation = {sum.m_translation.x + part.m_translation.x,
                             sum.m_translation.y + part.m_translation.y,
                             sum.m_translation.z + part.m_translation.z, 0.0f};
        // The part stands on the right, so it turns first, in the bone's own frame.
        sum.m_rotation.setMul(base[i].m_rotation, part.m_rotation);
        sum.m_rotation.normalize();
        sum.m_scale = {sum.m_scale.x * part.m_scale.x, sum.m_scale.y * part.m_scale.y,
                       sum.m_scale.z * part.m_scale.z, 0.0f};
        out[i] = sum;
    }
}
