/*
 * Scales x, y and z of each reference-pose translation; rotation and scale keep their values, and
 * repeated calls multiply up.
 */
#include "animation/ZKHavokSkeletonScaler.h"

#include "animkit/hkQsTransform.h"
#include "animkit/hkaSkeleton.h"

void ZKHavokSkeletonScaler::scaleSkeleton(hkaSkeleton& skeleton, float factor)
{
    for (hkInt32 i = 0; i < skeleton.m_numReferencePose; ++i)
    {
        hkVector4& translation = skeleton.m_referencePose[i].m_translation;
        translation.x *= factor;
        translation.y *= factor;
        translation.z *= factor;
    }
}
