#pragma once

struct hkaSkeleton;

// Rescales a skeleton's reference pose in place.
class ZKHavokSkeletonScaler
{
public:
    // Multiplies every reference-pose bone translation by factor.
    static void scaleSkeleton(hkaSkeleton& skeleton, float factor);
};
